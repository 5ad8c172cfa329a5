// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/options_record.h"

#include <QString>
#include <optional>

// The start-up access password, kept only as a salted PBKDF2-HMAC-SHA256 hash
// in bytes 536..615 of the options record:
//   536 "KZH1", 540 int32 iteration count, 544 16-byte salt,
//   560 32-byte key of the password, 592 24-byte key of the recovery code.
// AccessPassword (464) holds only a marker while a password is set. Every
// typed text handed in is wiped before the call returns; nothing is logged.
// Saving the record is the caller's (opt_speichern).
namespace kz::datafiles {

inline constexpr int kPasswordIterations = 100000;
inline constexpr int kMaxPasswordLength = 10;
inline constexpr int kRecoveryCodeLength = 12;
// What AccessPassword holds while a hash block is set.
inline const QString kAccessPasswordMarker = QStringLiteral("KZH1");

enum class AccessPasswordState {
    None,        // no password: the gate opens at once
    Set,         // a valid hash block: the gate asks
    Unverifiable // AccessPassword holds a text but there is no valid hash block
                 // (written by another installation): tell the user and clear it
};

AccessPasswordState accessPasswordState(const OptionsRecord &options);
bool hasValidHashBlock(const OptionsRecord &options);

// Sets the password (1 to 10 characters, not only blanks) with a fresh salt
// and returns the 12-character recovery code to show once. Nothing (and the
// record unchanged) for a password that does not qualify.
std::optional<QString> setAccessPassword(OptionsRecord &options, QString &password);
// Removes the hash block and the marker.
void clearAccessPassword(OptionsRecord &options);

// Whether the typed text is the password; false without a valid hash block.
bool verifyAccessPassword(const OptionsRecord &options, QString &typed);
// Whether the typed text is the recovery code; blanks, hyphens and the case
// of the letters do not matter.
bool verifyRecoveryCode(const OptionsRecord &options, QString &typed);

// The gate's and the password page's check: the typed text against the
// password, then against the recovery code.
enum class AccessEntry { Refused, Password, RecoveryCode };
AccessEntry checkAccessEntry(const OptionsRecord &options, QString &typed);

// What the gate tells the user before it clears a password it cannot check.
extern const QString kUnverifiablePasswordMessage;

// Overwrites the text's characters before emptying it.
void wipeText(QString &text);

} // namespace kz::datafiles
