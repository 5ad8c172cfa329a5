// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

namespace kz::widgets {

// A sliding on/off switch with a caption beside it for each state ("Passwort
// offen eingeben" / "Passwort verdeckt eingeben", "Quer" / "Hoch"). A mouse
// click or the space bar flips it.
class TToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    enum class SwitchState { Off, On };

    explicit TToggleSwitch(QWidget *parent = nullptr);

    SwitchState State() const { return isChecked() ? SwitchState::On : SwitchState::Off; }
    // Runs Click when the state really changes, as a click by the user would.
    void setState(SwitchState state) { setChecked(state == SwitchState::On); }
    bool IsOn() const { return isChecked(); }

    QString CaptionOn() const { return m_captionOn; }
    QString CaptionOff() const { return m_captionOff; }
    void setStateCaptions(const QString &on, const QString &off);
    // The caption of the present state, as shown.
    QString Caption() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Every change of the state: clicked, keyed or set by the program.
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void showCaption();
    QRect track() const;

    QString m_captionOn = QStringLiteral("Ein");
    QString m_captionOff = QStringLiteral("Aus");
};

} // namespace kz::widgets
