// SPDX-License-Identifier: GPL-3.0-or-later
// The access password's hash block in "Kolvanderig.Kfg": what lands on disk,
// what is accepted and what is refused.
#include "datafiles/access_password.h"

#include "record_test_support.h"

#include "platform/qt/qt_dialogs.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using kz::datafiles::AccessPasswordState;
using kz::datafiles::OptionsRecord;
using kz::test::intAt;
using kz::test::putInt;
using kz::test::putText;

// Sets, saves, checks and clears the access password, and compares both the answers and the raw
// bytes of the saved options file. setAndSave changes the shared options record and writes it to
// disk, and fileBytes reads the file back. verify and verifyCode look at the shared record in
// memory, so a test of what the disk holds has to empty that record and call opt_lesen first. The
// functions called empty the text they are given, which is why the helpers hand over copies.
class AccessPasswordTest : public kz::test::DataFolderTest
{
protected:
    kz::ui::ScriptedDialogs dialogs;

    // Sets the password on the shared options and saves them; returns the recovery code.
    QString setAndSave(const QString &password)
    {
        QString typed = password;
        const auto code = kz::datafiles::setAccessPassword(kz::datafiles::fileHelpers().Options, typed);
        // A fatal ASSERT returns without a value and does not compile in a function returning
        // QString, so a missing code is noted here and becomes an empty string below.
        EXPECT_TRUE(code.has_value());
        EXPECT_TRUE(typed.isEmpty()) << "the typed text is wiped";
        EXPECT_TRUE(kz::datafiles::opt_speichern().ok);
        return code.value_or(QString());
    }
    bool verify(const QString &text)
    {
        QString typed = text;
        const bool ok = kz::datafiles::verifyAccessPassword(kz::datafiles::fileHelpers().Options, typed);
        EXPECT_TRUE(typed.isEmpty());
        return ok;
    }
    bool verifyCode(const QString &text)
    {
        QString typed = text;
        const bool ok = kz::datafiles::verifyRecoveryCode(kz::datafiles::fileHelpers().Options, typed);
        EXPECT_TRUE(typed.isEmpty());
        return ok;
    }
    QByteArray fileBytes() { return dir.read(u"Kolvanderig.Kfg"_s); }
};

// Simple forms a password could hide in.
QList<QByteArray> encodingsOf(const QString &password)
{
    const QByteArray latin1 = password.toLatin1();
    QByteArray reversed = latin1;
    std::reverse(reversed.begin(), reversed.end());
    QByteArray utf16(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
    // Letters move 13 places and digits stay: "Geheim2024" becomes "Trurvz2024".
    QByteArray rot13 = latin1;
    for (char &c : rot13) {
        if (c >= 'a' && c <= 'z')
            c = char('a' + (c - 'a' + 13) % 26);
        else if (c >= 'A' && c <= 'Z')
            c = char('A' + (c - 'A' + 13) % 26);
    }
    // Each byte grows by its position plus one, so "Geh" becomes "Hgk".
    QByteArray shifted = latin1;
    for (qsizetype i = 0; i < shifted.size(); ++i)
        shifted[i] = char(shifted[i] + i + 1);
    // Eight Base64 characters stand for the first six bytes, so "R2VoZWlt" finds "Geheim" even
    // where other text follows it and changes the rest of the encoding.
    return {latin1,
            password.toLower().toLatin1(),
            reversed,
            utf16,
            rot13,
            shifted,
            latin1.toBase64(),
            latin1.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).left(8),
            latin1.toHex(),
            latin1.toHex().toUpper()};
}

} // namespace

TEST_F(AccessPasswordTest, TheFileHoldsTheHashBlockAndNoFormOfThePassword)
{
    const QString password = u"Geheim2024"_s;
    const QString code = setAndSave(password);
    const QByteArray file = fileBytes();
    ASSERT_EQ(file.size(), 1248);
    // The block fills bytes 536 to 615: 4 of magic, 4 of iteration count, 16 of salt, 32 of
    // password key and 24 of recovery key, 80 together.
    EXPECT_EQ(file.mid(536, 4), QByteArray("KZH1"));
    EXPECT_GE(intAt(file, 540), 100000);
    EXPECT_NE(file.mid(544, 16), QByteArray(16, '\0')) << "salt";
    EXPECT_NE(file.mid(560, 32), QByteArray(32, '\0')) << "password key";
    EXPECT_NE(file.mid(592, 24), QByteArray(24, '\0')) << "recovery key";
    // Byte 464 is the length byte of a text field; the cast keeps a length above 127 from counting
    // as negative where char is signed.
    EXPECT_GT(quint8(file[464]), 0) << "AccessPassword holds a marker";
    for (const QByteArray &form : encodingsOf(password))
        EXPECT_FALSE(file.contains(form)) << form.toStdString();
    for (const QByteArray &form : encodingsOf(code))
        EXPECT_FALSE(file.contains(form)) << "recovery code as " << form.toStdString();
    EXPECT_EQ(kz::datafiles::accessPasswordState(OptionsRecord::fromBytes(file)), AccessPasswordState::Set);
}

TEST_F(AccessPasswordTest, OnlyThePasswordOrTheRecoveryCodeOpens)
{
    const QString code = setAndSave(u"Geheim"_s);
    ASSERT_EQ(code.size(), 12);
    // The check works on what opt_lesen reads back (and saves again for the missing book).
    kz::datafiles::fileHelpers().Options = kz::datafiles::OptionsRecord{};
    // The record was emptied just above, so the checks that follow can pass only on what came from
    // disk.
    kz::datafiles::opt_lesen();
    ASSERT_TRUE(kz::datafiles::hasValidHashBlock(kz::datafiles::fileHelpers().Options));

    EXPECT_TRUE(verify(u"Geheim"_s));
    EXPECT_FALSE(verify(u"geheim"_s));
    EXPECT_FALSE(verify(u"Geheim "_s));
    EXPECT_FALSE(verify(QString()));
    auto entry = [this](const QString &text) {
        QString typed = text;
        const auto e = kz::datafiles::checkAccessEntry(kz::datafiles::fileHelpers().Options, typed);
        EXPECT_TRUE(typed.isEmpty());
        return e;
    };
    EXPECT_EQ(entry(u"Geheim"_s), kz::datafiles::AccessEntry::Password);
    EXPECT_EQ(entry(code), kz::datafiles::AccessEntry::RecoveryCode) << "the code is no password";
    // Case, hyphens and blanks do not count in a recovery code: ABCDEFGHJKLM may be typed as
    // ABCD-efgh JKLM.
    EXPECT_TRUE(verifyCode(code.left(4) + u"-"_s + code.mid(4, 4).toLower() + u" "_s + code.mid(8)));
    EXPECT_FALSE(verifyCode(u"Geheim"_s));
    QString wrongCode = code;
    // An A turns into B and anything else into A, so the last character differs whatever code was
    // drawn.
    wrongCode[11] = wrongCode[11] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(verifyCode(wrongCode));
}

TEST_F(AccessPasswordTest, EachSetDrawsANewSaltAndCode)
{
    QString first = u"Geheim"_s, second = u"Geheim"_s;
    OptionsRecord a, b;
    const auto codeA = kz::datafiles::setAccessPassword(a, first);
    const auto codeB = kz::datafiles::setAccessPassword(b, second);
    ASSERT_TRUE(codeA && codeB);
    EXPECT_NE(*codeA, *codeB);
    EXPECT_NE(a.bytes().mid(544, 16), b.bytes().mid(544, 16));
    EXPECT_NE(a.bytes().mid(560, 32), b.bytes().mid(560, 32));
}

TEST_F(AccessPasswordTest, PasswordsThatDoNotQualifyAreRefused)
{
    // The last text has 11 characters; "Geheim2024" with 10 is accepted above.
    for (const QString &bad : {QString(), u"   "_s, u"elf Zeichen"_s}) {
        OptionsRecord r;
        QString typed = bad;
        EXPECT_FALSE(kz::datafiles::setAccessPassword(r, typed).has_value()) << bad.toStdString();
        EXPECT_TRUE(typed.isEmpty());
        // A refusal leaves the record equal to a new one byte for byte, with no half-written block
        // or marker.
        EXPECT_EQ(r.bytes(), OptionsRecord().bytes());
    }
}

TEST_F(AccessPasswordTest, ClearingRemovesBlockAndMarker)
{
    setAndSave(u"Geheim"_s);
    // This changes only the record in memory; the save below brings it to the file.
    kz::datafiles::clearAccessPassword(kz::datafiles::fileHelpers().Options);
    ASSERT_TRUE(kz::datafiles::opt_speichern().ok);
    const QByteArray file = fileBytes();
    EXPECT_EQ(file.mid(536, 80), QByteArray(80, '\0'));
    EXPECT_EQ(file[464], '\0');
    EXPECT_EQ(kz::datafiles::accessPasswordState(kz::datafiles::fileHelpers().Options), AccessPasswordState::None);
    EXPECT_FALSE(verify(u"Geheim"_s));
}

TEST(AccessPasswordState, LegacyAndDamagedBlocksAreUnverifiable)
{
    auto recordWith = [](const QString &marker, const QByteArray &block) {
        QByteArray b(1248, '\0');
        putText(b, 464, marker);
        b.replace(536, block.size(), block);
        return OptionsRecord::fromBytes(b);
    };
    auto block = [](const char *magic, qint32 iterations) {
        // A filler other than zero takes the place of salt and keys, so only the magic and the
        // iteration count decide the outcome.
        QByteArray b(80, char(0x5A));
        b.replace(0, 4, QByteArray(magic, 4));
        putInt(b, 4, iterations);
        return b;
    };
    // Marker and block are judged together: no marker means no password, and a marker without a
    // usable block means one that cannot be checked. 100000 and 400000 iterations are accepted, 50
    // and 10 million are not.
    const struct
    {
        QString marker;
        QByteArray block;
        AccessPasswordState expected;
    } cases[] = {
        {QString(), QByteArray(80, '\0'), AccessPasswordState::None},
        {u"   "_s, QByteArray(80, '\0'), AccessPasswordState::None},              // blanks never counted as a password
        {u"Xk9vQm=="_s, QByteArray(80, '\0'), AccessPasswordState::Unverifiable}, // another installation's text
        {u"KZH1"_s, block("KZH1", 50), AccessPasswordState::Unverifiable},        // too few iterations
        {u"KZH1"_s, block("KZH1", 2'000'000'000), AccessPasswordState::Unverifiable},
        {u"KZH1"_s, block("KZH1", 10'000'000), AccessPasswordState::Unverifiable}, // seconds per wrong entry
        {u"KZH1"_s, block("KZH1", 400'000), AccessPasswordState::Set},
        {u"KZH1"_s, block("KZH2", 100000), AccessPasswordState::Unverifiable},
        {u"KZH1"_s, block("KZH1", 100000), AccessPasswordState::Set},
    };
    for (const auto &c : cases) {
        const OptionsRecord r = recordWith(c.marker, c.block);
        EXPECT_EQ(kz::datafiles::accessPasswordState(r), c.expected) << c.marker.toStdString();
    }
    // Typing the stored marker itself must not open a record that has no block.
    QString typed = u"Xk9vQm=="_s;
    EXPECT_FALSE(kz::datafiles::verifyAccessPassword(recordWith(u"Xk9vQm=="_s, QByteArray(80, '\0')), typed));
    EXPECT_TRUE(typed.isEmpty());
}
