// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/password_entry.h"

#include "datafiles/options_record.h"
#include "platform/dialogs.h"

#include <algorithm>

namespace kz::shell {

// Keeps typed password text behind a masked field and decides what it does at the gate and on the
// password page. At the gate, gateNeedsEntry settles whether to ask and acceptGateEntry turns the
// typed text into StartupGate. On the page, savePasswordPage moves the options between having no
// password and having one. The options are those shared through fileHelpers(): they are changed in
// memory first and then written with opt_speichern.
const QString kWrongGatePasswordMessage =
    QStringLiteral("\n               Das Paßwort ist falsch.        \n  Die Programmausführung wird abgebrochen.   \n");
const QString kPasswordsDifferMessage = QStringLiteral("\n   Die Passwörter stimmen nicht überein.     \n");
const QString kPasswordClearedMessage = QStringLiteral("\n                 Das Passwort war richtig.       \n"
                                                       "           Das alte Passwort wurde gelöscht.           ");
const QString kPasswordStoredMessage = QStringLiteral("\n    Neues Passwort gespeichert.      \n");
const QString kPasswordWrongMessage = QStringLiteral("\n                 Das Passwort war falsch.     \n"
                                                     "         Das alte Passwort wurde nicht gelöscht.           ");
const QString kPasswordLengthText = QStringLiteral("Bitte ein Passwort mit max. 10 Zeichen eingeben.");
const QString kPasswordBlankMessage = QStringLiteral("\n   Ein Passwort nur aus Leerzeichen ist nicht möglich.   \n"
                                                     "   Das Passwort wurde nicht gespeichert.   \n");

namespace {

// Drops the control codes below 0x20 and DEL; Enter gives 0x0D and falls out here. It judges
// single UTF-16 units, so umlauts pass.
bool isPrintable(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() != 0x7F;
}

// True for an empty text as well; savePasswordPage has already returned in that case.
bool onlyBlanks(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// "ABCDEFGHJKMN" as "ABCD-EFGH-JKMN", easier to copy down.
QString grouped(const QString &code)
{
    QString out;
    for (qsizetype i = 0; i < code.size(); ++i) {
        // The hyphen goes before positions 4 and 8 but not before 0, so 12 characters become 14,
        // the room a password entry has.
        if (i > 0 && i % 4 == 0)
            out += u'-';
        out += code[i];
    }
    return out;
}

} // namespace

QString recoveryCodeMessage(const QString &code)
{
    return QStringLiteral("\n   Ihr persönlicher Wiederherstellungscode lautet:\n\n"
                          "            %1\n\n"
                          "   Bitte schreiben Sie ihn auf und bewahren Sie ihn sicher auf.\n"
                          "   Haben Sie das Passwort vergessen, öffnet dieser Code die\n"
                          "   Zugangskontrolle, und mit ihm (2 x eingegeben) lässt sich das\n"
                          "   Passwort unter \"Stammdaten & Passwort\" löschen.\n"
                          "   Der Code wird nur dieses eine Mal angezeigt.   \n")
        .arg(grouped(code));
}

// --- MaskedEntry ---

void MaskedEntry::replaceText(const QString &text)
{
    // A deep copy of our own, so wiping it never misses a shared buffer.
    QString own(text.constData(), std::min<qsizetype>(text.size(), m_capacity));
    // The old text is wiped before the move below, which would otherwise let go of its buffer with
    // the characters still in it.
    kz::datafiles::wipeText(m_text);
    m_text = std::move(own);
}

void MaskedEntry::type(const QString &characters)
{
    // Plain typing comes in through follow() instead.
    if (!m_masked)
        return;
    if (m_text.capacity() < m_capacity)
        m_text.reserve(m_capacity); // appends below then stay in one buffer
    // Each character is judged alone: with room for 14 and 12 kept, pasting "ab", a line break and
    // "cd" adds a and b and drops the rest.
    for (QChar c : characters)
        if (isPrintable(c) && m_text.size() < m_capacity)
            m_text.append(c);
}

void MaskedEntry::backspace()
{
    if (m_text.isEmpty())
        return;
    // chop() only shortens the length, so the character is overwritten first and does not linger
    // in the buffer.
    m_text[m_text.size() - 1] = QChar(0);
    m_text.chop(1);
}

void MaskedEntry::follow(const QString &fieldText)
{
    // A masked field holds only "#", and following it would replace the password by those signs.
    if (!m_masked)
        replaceText(fieldText);
}

QString MaskedEntry::fieldText() const
{
    if (m_masked)
        return QString(m_text.size(), u'#');
    // Built from pointer and length to get a separate buffer: showEntry wipes the text it
    // receives, and that must not reach m_text.
    return QString(m_text.constData(), m_text.size());
}

QString MaskedEntry::take()
{
    // The move hands over the buffer itself, so no second copy of the text arises; the assignment
    // then makes the entry empty whatever the move left.
    QString out = std::move(m_text);
    m_text = QString();
    return out;
}

// --- the gate ---

bool gateNeedsEntry(ShellState &state, QWidget *parent)
{
    // Closed before anything is checked: when the dialog has to ask, the state stays 0 until
    // acceptGateEntry sets it to 1.
    state.StartupGate = 0;
    switch (kz::datafiles::accessPasswordState(kz::datafiles::fileHelpers().Options)) {
    case kz::datafiles::AccessPasswordState::Set:
        return true;
    case kz::datafiles::AccessPasswordState::Unverifiable: {
        // Another installation's encoding cannot be checked: the user sets it again.
        kz::ui::information(kz::datafiles::kUnverifiablePasswordMessage, {}, parent);
        kz::datafiles::clearAccessPassword(kz::datafiles::fileHelpers().Options);
        const auto saved = kz::datafiles::opt_speichern();
        if (!saved)
            kz::ui::error(saved.error, {}, parent);
        break;
    }
    case kz::datafiles::AccessPasswordState::None:
        break;
    }
    state.StartupGate = 1;
    return false;
}

bool acceptGateEntry(ShellState &state, QString &typed)
{
    // Any result but Refused opens the gate, so the recovery code counts as much as the password.
    const bool accepted = kz::datafiles::checkAccessEntry(kz::datafiles::fileHelpers().Options, typed) !=
                          kz::datafiles::AccessEntry::Refused;
    state.StartupGate = accepted ? 1 : 0;
    return accepted;
}

// --- the password page ---

PasswordPageTexts passwordPageTexts(const kz::datafiles::OptionsRecord &options)
{
    if (kz::datafiles::accessPasswordState(options) == kz::datafiles::AccessPasswordState::Set)
        return {QStringLiteral("     Passwort vorhanden"),
                QStringLiteral("Zum ändern des Passwortes bitte das gültige Passwort 2 x eingeben:")};
    // A password that cannot be checked also gets these texts, in line with savePasswordPage,
    // which lets a new one replace it.
    return {QStringLiteral("Kein Passwort vorhanden"), QStringLiteral("Neues Passwort eingeben und wiederholen.")};
}

PasswordPageStep savePasswordPage(QString &typed, QString &repeat, QWidget *parent)
{
    // Compared before the wipe below destroys one side; from there on only typed is needed.
    const bool differ = typed != repeat;
    kz::datafiles::wipeText(repeat);
    if (differ) {
        kz::datafiles::wipeText(typed);
        kz::ui::information(kPasswordsDifferMessage, {}, parent);
        return PasswordPageStep::Mismatch;
    }
    // The entries are equal here, so both were empty, and saving the window without touching the
    // password leaves the options alone.
    if (typed.isEmpty())
        return PasswordPageStep::Nothing;

    // A failed save must not leave memory claiming what the file does not hold.
    const kz::datafiles::OptionsRecord before = kz::datafiles::fileHelpers().Options;
    const auto save = [&] {
        const auto saved = kz::datafiles::opt_speichern();
        if (!saved) {
            // Undoes the change made just before the save: after a failed removal the old password
            // is set again in memory, as in the file.
            kz::datafiles::fileHelpers().Options = before;
            kz::ui::error(saved.error, {}, parent);
        }
        return saved.ok;
    };

    // A password that cannot be checked counts as none: a new one replaces it.
    if (kz::datafiles::accessPasswordState(kz::datafiles::fileHelpers().Options) ==
        kz::datafiles::AccessPasswordState::Set) {
        if (kz::datafiles::checkAccessEntry(kz::datafiles::fileHelpers().Options, typed) ==
            kz::datafiles::AccessEntry::Refused) {
            kz::ui::information(kPasswordWrongMessage, {}, parent);
            return PasswordPageStep::WrongPassword;
        }
        // Reached with the password or the recovery code typed twice. This only removes the
        // password; a new one takes another save, which then finds none set.
        kz::datafiles::clearAccessPassword(kz::datafiles::fileHelpers().Options);
        if (!save())
            return PasswordPageStep::SaveFailed;
        kz::ui::information(kPasswordClearedMessage, {}, parent);
        return PasswordPageStep::Cleared;
    }

    // The entry has room for 14 characters because of the recovery code, so a new password of 12
    // can get this far and is refused here. Both tests run before the wipe, as the message depends
    // on them; too long wins over blank.
    const bool tooLong = typed.size() > kz::datafiles::kMaxPasswordLength;
    const bool blank = onlyBlanks(typed);
    if (tooLong || blank) {
        kz::datafiles::wipeText(typed);
        kz::ui::information(tooLong ? kPasswordLengthText : kPasswordBlankMessage, {}, parent);
        return PasswordPageStep::Refused;
    }
    auto code = kz::datafiles::setAccessPassword(kz::datafiles::fileHelpers().Options, typed);
    // No code means no password was set, so this returns before anything is written.
    if (!code) {
        kz::ui::information(kPasswordLengthText, {}, parent);
        return PasswordPageStep::Refused;
    }
    // Saved before the code is shown, so the user never writes down a code for a password the file
    // does not hold.
    if (!save()) {
        kz::datafiles::wipeText(*code);
        return PasswordPageStep::SaveFailed;
    }
    kz::ui::information(kPasswordStoredMessage, {}, parent);
    QString message = recoveryCodeMessage(*code);
    // The message now carries its own copy of the code, so this one can go; the message is wiped
    // after it has been shown.
    kz::datafiles::wipeText(*code);
    kz::ui::information(message, {}, parent);
    kz::datafiles::wipeText(message);
    return PasswordPageStep::Stored;
}

} // namespace kz::shell
