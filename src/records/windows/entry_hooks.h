// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// What the entry and change windows take from the program above them: the
// colours and currency text of the options, and the commands of the main
// window they start. The shell fills these at start-up; a hook left empty
// leaves its button disabled or its step out.
namespace kz::records {

// Colours and fonts of the colour record and the currency text of the
// options. An invalid colour keeps what the style gives.
struct RecordWindowLook
{
    QColor panelColour{207, 218, 163}; // bottom bars; background of the change windows
    QColor groupColour{222, 230, 193}; // the group boxes
    QColor listColour{210, 224, 227};  // month and note lists
    QColor listFontColour{128, 128, 255};
    QString listFontName = QStringLiteral("Verdana");
    int listFontSize = 8;
    QString currencyText = QStringLiteral("  €"); // shown trimmed behind money fields
    std::int32_t phRecordingMode = 0;             // heating oil, pellets: 0 by consumption, 1 by meter
};

struct RecordWindowHooks
{
    std::function<RecordWindowLook()> look;
    // The main window's ReadBookSettings before an entry window is picked.
    std::function<void()> readBookSettings;
    // "Stammdaten": the supplier-data window of the active book, modal. With
    // `fromDialog` its closing does not refresh the main window.
    std::function<void(bool fromDialog)> openSupplierData;
    // "Konfigurieren": the caption editor of `medium`, modal
    // (OpenedFromDataWindow := 1 first).
    std::function<void(const QString &medium)> openCaptionEditor;
    // "Dezimalstellen": the decimal-places window of the active medium, modal
    // (OpenedFromDialog := 1 first).
    std::function<void()> openDecimalPlaces;
    // The main window's "Energie" command: the book is read again and the record
    // table shown.
    std::function<void()> showRecordTable;
    // Panel 0 of the main window's status bar ("Datensatz erfolgreich
    // gespeichert."), red when asked.
    std::function<void(const QString &text, bool red)> showStatus;
};

RecordWindowHooks &recordWindowHooks();
void resetRecordWindowHooks();
// The hook's look, or the colour file's defaults.
RecordWindowLook recordWindowLook();

// A window part filled with `colour`; an invalid colour keeps the style's.
void fillWithColour(QWidget *widget, const QColor &colour);
// A list (or an editable box) in the look's list colours and font.
void colourList(QWidget *list, const RecordWindowLook &look);

} // namespace kz::records
