// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace kz {
class CommandRegistry;
class MainWindowLink;
} // namespace kz

// The main window's commands of the input-field captions and the decimal
// places. Each window is made once, owned by the main window.
namespace kz::captions {

class CaptionEditorWindow;

void registerCaptionCommands(kz::CommandRegistry &registry);

// "Dezimalstellen festlegen" for the active book's medium; the main window is
// refreshed afterwards unless a dialog opened it (that dialog refreshes it).
void EinstellungNachkommastellen1Click(kz::MainWindowLink &main);
// "Eingabefeldbeschreibung für " + medium: the caption editor of the active book.
void EingabefeldbeschreibungKolvanderig1Click(kz::MainWindowLink &main);
// The captions of the supplier data.
void EingabefeldbeschreibungEnergie1Click(kz::MainWindowLink &main);
// The captions of the yearly costs.
void EingabefeldbeschreibungenfrjhrlicheAusgaben1Click(kz::MainWindowLink &main);

// The caption editor of `medium` among `owner`'s windows (made now when
// missing), or nullptr for a medium without one.
CaptionEditorWindow *captionEditorFor(QWidget *owner, const QString &medium);

} // namespace kz::captions
