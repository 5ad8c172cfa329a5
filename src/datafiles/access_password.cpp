// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/access_password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>

namespace kz::datafiles {

// Stores the access password as PBKDF2-SHA256 keys in a block of the options record.
// setAccessPassword builds the block from a random salt and returns a new recovery code, of which
// the block holds only a derived key. verifyAccessPassword, verifyRecoveryCode and
// checkAccessEntry derive again from the typed text and compare, after checking that the block is
// well formed. They and setAccessPassword empty the text passed to them whatever the outcome, so a
// caller cannot use it afterwards.
const QString kUnverifiablePasswordMessage =
    QStringLiteral("Das gespeicherte Zugangspasswort kann nicht geprüft werden,\n"
                   "weil es von einer anderen Installation stammt. Es wurde entfernt.\n"
                   "Bitte legen Sie unter \"Sonstiges\" > \"Stammdaten & Passwort\" ein neues Passwort fest.");

namespace {

// Offsets inside the 80-byte block.
constexpr int kMagicAt = 0;
// Each part starts where the one before ends: 4 + 4 + 16 + 32 + 24 = 80. Changing one size moves
// all later offsets and makes stored blocks unreadable.
constexpr int kIterationsAt = 4;
constexpr int kSaltAt = 8;
constexpr int kSaltSize = 16;
constexpr int kPasswordKeyAt = 24;
constexpr int kPasswordKeySize = 32;
constexpr int kRecoveryKeyAt = 56;
constexpr int kRecoveryKeySize = 24;
const QByteArray kMagic = QByteArrayLiteral("KZH1");
// Blocks hold the count this program writes; a count far above it is damaged
// and would hold the gate for seconds at each wrong entry.
constexpr qint32 kMaxIterations = 4 * kPasswordIterations;
// Keeps the recovery code's derivation apart from the password's.
const QByteArray kRecoveryPrefix = QByteArrayLiteral("Kolvanderig-Zentrix Wiederherstellung:");
// No 0/O, 1/I/L: the code is read off paper and typed back.
const char kCodeAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

void secureZero(void *p, std::size_t n)
{
    // volatile keeps the compiler from dropping writes to memory that is not read again.
    volatile unsigned char *v = static_cast<volatile unsigned char *>(p);
    while (n--)
        *v++ = 0;
}

void wipeBytes(QByteArray &b)
{
    // data() detaches a shared array, so other holders keep their bytes; only a buffer held by `b`
    // alone is really overwritten.
    if (!b.isEmpty())
        secureZero(b.data(), std::size_t(b.size()));
    b.clear();
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differences of all bytes without leaving early, so the time taken does not tell
    // where the first mismatch is.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray derive(const QByteArray &secret, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret, salt, iterations, quint64(length));
}

qint32 iterationsOf(const QByteArray &block)
{
    return qFromLittleEndian<qint32>(block.constData() + kIterationsAt);
}

bool blockIsValid(const QByteArray &block)
{
    // The size is tested first, because iterationsOf reads bytes 4 to 7 without a check of its
    // own.
    if (block.size() != OptionsRecord::kHashBlockSize || block.mid(kMagicAt, 4) != kMagic)
        return false;
    const qint32 n = iterationsOf(block);
    // The lower bound also refuses zero, negative and reduced counts, so a changed block cannot
    // make the derivation cheaper.
    return n >= kPasswordIterations && n <= kMaxIterations;
}

QString normalisedCode(const QString &typed)
{
    QString code;
    // With the full length reserved the string need not grow into new buffers, which would leave
    // pieces of the code that wipeText cannot reach. "abcd-efgh 23" becomes "ABCDEFGH23".
    code.reserve(typed.size());
    for (QChar c : typed)
        if (!c.isSpace() && c != u'-')
            code += c.toUpper();
    return code;
}

// prefix + the UTF-8 of the secret, with no unwiped copy left behind.
QByteArray secretBytes(const QByteArray &prefix, const QString &secret)
{
    QByteArray utf8 = secret.toUtf8();
    QByteArray bytes(prefix.size() + utf8.size(), Qt::Uninitialized);
    std::memcpy(bytes.data(), prefix.constData(), std::size_t(prefix.size()));
    std::memcpy(bytes.data() + prefix.size(), utf8.constData(), std::size_t(utf8.size()));
    wipeBytes(utf8);
    return bytes;
}

bool isBlank(const QString &text)
{
    // An empty text counts as blank too, as the loop finds nothing in it.
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// Derives from the secret's UTF-8 bytes (prefixed for the recovery code) and
// compares with the stored key; every copy of the secret is wiped.
bool matches(const QByteArray &block, const QString &secret, const QByteArray &prefix, int keyAt, int keySize)
{
    QByteArray bytes = secretBytes(prefix, secret);
    // The count comes from the block, so one written with another count inside the limits can
    // still be checked.
    QByteArray key = derive(bytes, block.mid(kSaltAt, kSaltSize), iterationsOf(block), keySize);
    const bool ok = equalConstantTime(key, block.mid(keyAt, keySize));
    wipeBytes(bytes);
    wipeBytes(key);
    return ok;
}

bool passwordMatches(const QByteArray &block, const QString &typed)
{
    return blockIsValid(block) && matches(block, typed, {}, kPasswordKeyAt, kPasswordKeySize);
}

bool codeMatches(const QByteArray &block, const QString &typed)
{
    if (!blockIsValid(block))
        return false;
    QString code = normalisedCode(typed);
    const bool ok =
        code.size() == kRecoveryCodeLength && matches(block, code, kRecoveryPrefix, kRecoveryKeyAt, kRecoveryKeySize);
    wipeText(code);
    return ok;
}

QString newRecoveryCode()
{
    // Leaves out the terminating zero: 31 characters, so bounded() yields an index from 0 to 30.
    constexpr int alphabetSize = int(sizeof(kCodeAlphabet)) - 1;
    QString code;
    for (int i = 0; i < kRecoveryCodeLength; ++i)
        code += QChar::fromLatin1(kCodeAlphabet[QRandomGenerator::system()->bounded(alphabetSize)]);
    return code;
}

} // namespace

void wipeText(QString &text)
{
    // size() counts 16-bit units, so 10 of them mean 20 bytes to clear.
    if (!text.isEmpty())
        secureZero(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

bool hasValidHashBlock(const OptionsRecord &options)
{
    return blockIsValid(options.hashBlock());
}

AccessPasswordState accessPasswordState(const OptionsRecord &options)
{
    // The block decides before the text: setAccessPassword puts only a marker there, which proves
    // nothing without a valid block.
    if (hasValidHashBlock(options))
        return AccessPasswordState::Set;
    // A stored text of blanks only never counted as a password.
    if (!options.accessPassword().trimmed().isEmpty())
        return AccessPasswordState::Unverifiable;
    return AccessPasswordState::None;
}

std::optional<QString> setAccessPassword(OptionsRecord &options, QString &password)
{
    // A refused password leaves `options` unchanged.
    if (isBlank(password) || password.size() > kMaxPasswordLength) {
        wipeText(password);
        return std::nullopt;
    }
    QByteArray salt(kSaltSize, '\0');
    // The generator fills whole 32-bit words, four for the 16 bytes, so the salt size must stay a
    // multiple of 4.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(salt.data()),
                                         reinterpret_cast<quint32 *>(salt.data() + kSaltSize));
    const QString code = newRecoveryCode();

    QByteArray secret = secretBytes({}, password);
    QByteArray key = derive(secret, salt, kPasswordIterations, kPasswordKeySize);
    // The new code is already in the form normalisedCode produces, so the keys agree however the
    // user groups or capitalises it.
    QByteArray recoverySecret = secretBytes(kRecoveryPrefix, code);
    QByteArray recoveryKey = derive(recoverySecret, salt, kPasswordIterations, kRecoveryKeySize);

    QByteArray block(OptionsRecord::kHashBlockSize, '\0');
    // Each part replaces exactly as many bytes as it has; another length would shift everything
    // behind it.
    block.replace(kMagicAt, 4, kMagic);
    qToLittleEndian<qint32>(kPasswordIterations, block.data() + kIterationsAt);
    block.replace(kSaltAt, kSaltSize, salt);
    block.replace(kPasswordKeyAt, kPasswordKeySize, key);
    block.replace(kRecoveryKeyAt, kRecoveryKeySize, recoveryKey);
    options.setHashBlock(block);
    options.setAccessPassword(kAccessPasswordMarker);

    wipeBytes(secret);
    wipeBytes(key);
    wipeBytes(recoverySecret);
    wipeBytes(recoveryKey);
    wipeBytes(block);
    wipeText(password);
    return code;
}

void clearAccessPassword(OptionsRecord &options)
{
    options.setHashBlock(QByteArray(OptionsRecord::kHashBlockSize, '\0'));
    // The text has to go with the block: one left behind would be reported as Unverifiable instead
    // of None.
    options.setAccessPassword(QString());
}

bool verifyAccessPassword(const OptionsRecord &options, QString &typed)
{
    const bool ok = passwordMatches(options.hashBlock(), typed);
    wipeText(typed);
    return ok;
}

bool verifyRecoveryCode(const OptionsRecord &options, QString &typed)
{
    const bool ok = codeMatches(options.hashBlock(), typed);
    wipeText(typed);
    return ok;
}

AccessEntry checkAccessEntry(const OptionsRecord &options, QString &typed)
{
    const QByteArray block = options.hashBlock();
    AccessEntry entry = kz::datafiles::AccessEntry::Refused;
    // The two verify functions cannot be chained here, as the first would empty `typed`. A wrong
    // entry as long as a recovery code costs two derivations.
    if (passwordMatches(block, typed))
        entry = kz::datafiles::AccessEntry::Password;
    else if (codeMatches(block, typed))
        entry = kz::datafiles::AccessEntry::RecoveryCode;
    wipeText(typed);
    return entry;
}

} // namespace kz::datafiles
