// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QWidget;

// The print commands of the configured printouts ("Kolvanderig Ausdruck",
// "Allgemeine Kosten drucken") and of their layout editors, with the
// preview's "Spalten konfigurieren" and the redraw of "Speichern >>".
namespace kz::printing {

class TForm14;
class Ta_druck;
class Tk_druck;

// The bodies: the active book's configured printout (false, the preview
// left empty, for a medium without one) and the general costs, into the
// preview's pages. The preview's orientation switch follows the layout.
bool drawConfiguredBook(TForm14 &preview);
void Drucken_allgemein(TForm14 &preview);
// The switch "Hoch"/"Quer" and the printer by a layout's orientation: 0
// portrait, 1 landscape, any other value as the printer is.
void applyLayoutOrientation(TForm14 &preview, std::int32_t orientation);

// "Kolvanderig Ausdruck" (and the tool bar's "Datei"): a new preview with
// "Spalten konfigurieren", the printout of the active book, shown.
void printConfiguredBook();
// "Kolvanderig Ausdruck konfigurieren": the layout editor of the active
// medium, modal; water books get the water editor. `fromPreview`: every
// change is saved and drawn at once.
void configureBookLayout(bool fromPreview = false);
// "Allgemeine Kosten drucken".
void printGeneralCosts();
// "Allgemeindruck konfigurieren".
void configureGeneralCostsLayout(bool fromPreview = false);

// The editors made once at start-up and reused by every opening.
Tk_druck *createBookLayoutEditor(QWidget *owner);
Ta_druck *createCostLayoutEditor(QWidget *owner);

// The redraws of "Speichern >>" for both kinds, the preview's editor hook
// and the caption editors' layout hooks.
void registerConfiguredPrintouts();

} // namespace kz::printing
