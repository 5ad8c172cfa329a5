// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/field_caption_editors.h"
#include "captions/windows/caption_window_base.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace kz::captions {

// Captions of the 25 supplier-data fields of the active medium
// ("Stammdaten Energie Beschreibung").
class TForm19 : public CaptionWindowBase
{
    Q_OBJECT
public:
    explicit TForm19(QWidget *parent = nullptr);

    // The command "Eingabefeldbezeichnung Stammdaten Energie": a missing
    // file is created, the window filled and shown modally. False when the
    // file could not be made (the user was told).
    bool openWindow();
    bool load();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // Heating-oil and pellet resets first show that medium's caption editor.
    std::function<void()> openOilPelletEditor;

    std::array<QLineEdit *, 26> Edit{}; // Edit[n] shows slot n
    std::array<QLabel *, 26> Label{};

protected:
    void closed(int result) override;

private:
    void show(const QStringList &texts, const QStringList &labels);

    SupplierCaptionSession m_session;
};

// Captions of the eight general-cost fields, for the windows and the printout.
class TForm16 : public CaptionWindowBase
{
    Q_OBJECT
public:
    explicit TForm16(QWidget *parent = nullptr);

    // The command: a missing "allg_menue.alm" is announced and created, and
    // the window stays shut; else the window is filled and shown.
    bool openWindow();
    bool load();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    std::array<QLineEdit *, 17> Edit{};
    std::array<QLabel *, 9> Label{};

protected:
    void closed(int result) override;

private:
    void show();

    GeneralCostCaptionSession m_session;
};

} // namespace kz::captions
