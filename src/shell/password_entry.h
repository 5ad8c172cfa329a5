// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/access_password.h"
#include "shell/shell_state.h"

#include <QString>

class QWidget;

// What the access-password gate and the password page of the owner-data
// window decide, apart from their windows: the typed text behind a masked
// entry, the gate's start and its check, and the page's "Speichern >>".
// Every typed text handed in is wiped; nothing about it is logged.
namespace kz::shell {

// Room in a password entry: a password has at most 10 characters, the
// recovery code 12, or 14 when typed with its hyphens.
inline constexpr int kPasswordEntryCapacity = kz::datafiles::kRecoveryCodeLength + 2;

// The texts the two windows show.
extern const QString kWrongGatePasswordMessage; // the gate's refusal
extern const QString kPasswordsDifferMessage;   // the two entries differ
extern const QString kPasswordClearedMessage;   // the valid password (or the code) twice
extern const QString kPasswordStoredMessage;    // a new password
extern const QString kPasswordWrongMessage;     // another text twice while a password is set
extern const QString kPasswordLengthText;       // also the page's hint line
extern const QString kPasswordBlankMessage;     // a new password of blanks only
// The one-time message with a new recovery code.
QString recoveryCodeMessage(const QString &code);

// The text behind a password entry. While masked the field shows one "#" per
// kept character and the text lives only here; while plain the field shows
// the text and the kept text follows it.
class MaskedEntry
{
public:
    explicit MaskedEntry(int capacity = kPasswordEntryCapacity) : m_capacity(capacity) {}
    ~MaskedEntry() { clear(); }
    MaskedEntry(const MaskedEntry &) = delete;
    MaskedEntry &operator=(const MaskedEntry &) = delete;

    bool masked() const { return m_masked; }
    // Masking replaces the field's content by "#"; unmasking shows the text.
    void setMasked(bool masked) { m_masked = masked; }
    // Masked typing: printable characters are appended up to the capacity;
    // control characters (Enter, Tab, ...) change nothing.
    void type(const QString &characters);
    void backspace();
    // Plain typing: the kept text becomes the field's content, cut to the capacity.
    void follow(const QString &fieldText);
    // What the field shows now.
    QString fieldText() const;

    const QString &text() const { return m_text; }
    // Hands the kept text over for a check (which wipes it); the entry is empty then.
    QString take();
    // Wipes the kept text.
    void clear() { kz::datafiles::wipeText(m_text); }

private:
    void replaceText(const QString &text);

    int m_capacity;
    bool m_masked = true;
    QString m_text;
};

// The gate's start: StartupGate := 0; no password opens the gate at once; a
// password that cannot be checked is told to the user, cleared and saved, and
// opens the gate too. True when the dialog has to ask.
bool gateNeedsEntry(ShellState &state, QWidget *parent = nullptr);
// "Weiter >>": the typed text (wiped) against the password and the recovery
// code; StartupGate := 1 when it is one of them, else 0.
bool acceptGateEntry(ShellState &state, QString &typed);

// The password page's status line (Label4) and instruction (Label6).
struct PasswordPageTexts
{
    QString status;
    QString instruction;
};
PasswordPageTexts passwordPageTexts(const kz::datafiles::OptionsRecord &options);

// What "Speichern >>" did on the password page.
enum class PasswordPageStep {
    Mismatch,      // the entries differ: nothing else happens on the password side
    Cleared,       // the valid password or the recovery code: the password is removed and saved
    Stored,        // no password and a new one: set, saved, the recovery code shown once
    WrongPassword, // a password is set and another text was typed: nothing stored
    Nothing,       // empty entries: nothing at all
    Refused,       // a new password too long or of blanks only: told, nothing stored
    SaveFailed     // the options could not be written: told, the file stays as it was
};

// "Speichern >>" on the password page, between the two re-reads of the
// options the window makes: the state machine of the password settings, with
// its messages. Both typed texts are wiped.
PasswordPageStep savePasswordPage(QString &typed, QString &repeat, QWidget *parent = nullptr);

} // namespace kz::shell
