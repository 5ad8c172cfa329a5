// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/entry_dispatch.h"

#include "datafiles/file_helpers.h"
#include "datafiles/medium_table.h"
#include "datafiles/supplier_data.h"
#include "datafiles/windows/book_window_parts.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/stock_windows.h"

#include <QPointer>
#include <functional>

namespace kz::records {

namespace {

// Finds or makes the window for a class name and runs the entry and change commands on the active
// book. Both commands look up the active medium's row, take the class name from it, fetch the
// window through recordWindow(), cast it to the base they need and prepare it before it is shown.
// Windows once made stay in a static list, so a later request for the same class gets the same
// object with the state it was left in. An unknown medium, a row without a class name or a class
// outside the factory list ends as a null window, and the command then opens nothing.
struct WindowFactory
{
    const char *className;
    std::function<RecordFormBase *(QWidget *owner)> create;
};

const QList<WindowFactory> &windowFactories()
{
    static const QList<WindowFactory> factories = {
        {"Teing_strom", [](QWidget *owner) -> RecordFormBase * { return new Teing_strom(owner); }},
        {"Teing_gas", [](QWidget *owner) -> RecordFormBase * { return new Teing_gas(owner); }},
        {"Taend_s_w", [](QWidget *owner) -> RecordFormBase * { return new Taend_s_w(owner); }},
        {"Taend_gas", [](QWidget *owner) -> RecordFormBase * { return new Taend_gas(owner); }},
        {"Teing_wasser", [](QWidget *owner) -> RecordFormBase * { return new Teing_wasser(owner); }},
        {"Taend_wasser", [](QWidget *owner) -> RecordFormBase * { return new Taend_wasser(owner); }},
        {"Teing_pv", [](QWidget *owner) -> RecordFormBase * { return new Teing_pv(owner); }},
        {"Teing_P_H", [](QWidget *owner) -> RecordFormBase * { return new Teing_P_H(owner); }},
        {"Taend_p_h", [](QWidget *owner) -> RecordFormBase * { return new Taend_p_h(owner); }},
        {"Taend_pv", [](QWidget *owner) -> RecordFormBase * { return new Taend_pv(owner); }},
    };
    return factories;
}

struct LivingWindow
{
    QString className;
    // Turns null by itself when Qt deletes the window along with its parent, so the list holds no
    // dangling address.
    QPointer<RecordFormBase> window;
    // Made without a parent that would delete it; deleteOwnerlessRecordWindows() goes by this
    // flag.
    bool ownerless;
};

QList<LivingWindow> &livingWindows()
{
    static QList<LivingWindow> windows;
    return windows;
}

const kz::datafiles::MediumTraits *rowOf(const QString &medium)
{
    return kz::datafiles::mediumForName(medium);
}

template <typename Window> Window *windowOf(const char *className, QWidget *owner)
{
    // The window is made before the cast, so one of the wrong kind yields null here but stays in
    // the list.
    return className ? qobject_cast<Window *>(recordWindow(QLatin1String(className), owner)) : nullptr;
}

} // namespace

bool hasEntryWindow(const QString &medium)
{
    const kz::datafiles::MediumTraits *row = rowOf(medium);
    return row && row->entryWindow;
}

bool hasChangeWindow(const QString &medium)
{
    const kz::datafiles::MediumTraits *row = rowOf(medium);
    return row && row->changeWindow;
}

// `owner` counts just when the window is made; a later call with another owner gets the living
// window under its first parent.
RecordFormBase *recordWindow(const QString &className, QWidget *owner)
{
    auto &living = livingWindows();
    // Without this the loop below would match a deleted window by its name and return the null
    // pointer instead of making a new one.
    living.removeIf([](const LivingWindow &w) { return w.window.isNull(); });
    for (const LivingWindow &w : std::as_const(living))
        if (w.className == className)
            return w.window;
    for (const WindowFactory &factory : windowFactories()) {
        if (className != QLatin1String(factory.className))
            continue;
        RecordFormBase *window = factory.create(owner);
        living.append({className, window, owner == nullptr});
        return window;
    }
    return nullptr;
}

QObject *createRecordWindow(const QString &className, QWidget *owner)
{
    return recordWindow(className, owner);
}

void deleteOwnerlessRecordWindows()
{
    auto &living = livingWindows();
    for (const LivingWindow &w : std::as_const(living))
        if (w.ownerless)
            delete w.window.data();
    // Deleting a window only nulls its pointer in the list; the entries go after the loop, as
    // removing them inside it would upset the iteration.
    living.removeIf([](const LivingWindow &w) { return w.window.isNull(); });
}

void followActiveBookInEntryWindows()
{
    for (const LivingWindow &w : std::as_const(livingWindows()))
        if (auto *stock = qobject_cast<Teing_P_H *>(w.window.data()))
            stock->followActiveBook();
}

bool openEntryWindowForActiveBook(QWidget *parent)
{
    // Runs before the active medium is read, so the window is picked by the state the hook leaves
    // behind.
    if (const auto &read = recordWindowHooks().readBookSettings)
        read();
    const auto &fh = kz::datafiles::fileHelpers();
    const kz::datafiles::MediumTraits *row = rowOf(fh.ActiveMedium);
    auto *window = row ? windowOf<EntryWindowBase>(row->entryWindow, parent) : nullptr;
    if (!window)
        return false;
    if (!kz::recordfile::exists(kz::datafiles::activeBookPath())) {
        kz::ui::information(kNoActiveBookMessage, {}, parent);
        return false;
    }
    // Without supplier data the month can still be entered, with nothing preset.
    kz::datafiles::SupplierDataRecord supplier;
    if (!kz::datafiles::ReadSupplierData(supplier)) {
        kz::ui::information(kNoSupplierDataMessage, {}, parent);
        // Back to a default record, whatever the failed read left in it.
        supplier = kz::datafiles::SupplierDataRecord{};
    }
    if (!window->prepare(supplier))
        return false;
    window->openWindow();
    return true;
}

ChangeResult openChangeWindowForActiveBook(QWidget *parent, int recordNumber, std::int32_t searchMode)
{
    const kz::datafiles::MediumTraits *row = rowOf(kz::datafiles::fileHelpers().ActiveMedium);
    auto *window = row ? windowOf<ChangeWindowBase>(row->changeWindow, parent) : nullptr;
    if (!window)
        return {};
    window->prepare(recordNumber);
    kz::datafiles::showBookWindow(*window, DialogMode::Modal);

    // Copied before the refresh and the hook run other code, since the window is shared with later
    // calls.
    const ChangeResult result{window->outcome(), window->CurrentRecordNumber()};
    // Whatever happened, the main window shows the book as it is now.
    kz::datafiles::refreshMainWindow();
    // A delete counts for any search mode. Saved with searchMode 1 gives false, Deleted with
    // searchMode 1 gives true.
    const bool tableAgain =
        result.outcome == ChangeOutcome::Deleted ||
        (result.outcome == ChangeOutcome::Saved && searchMode == 0 && window->config().tableAfterSave);
    if (const auto &show = recordWindowHooks().showRecordTable; show && tableAgain)
        show();
    return result;
}

} // namespace kz::records
