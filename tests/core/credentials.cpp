// Stored passwords, settings file, and the shared formats.
#include <QTemporaryDir>
#include <QTest>
#include <sodium.h>

#include "core/credentials.h"
#include "core/dberror.h"
#include "core/formats.h"
#include "core/settings.h"

// CoreValues checks three shared helpers without touching the database: password hashing and
// verification in Credentials, the settings file read into a ConnectionProfile, and the text forms
// of amounts and dates in Fmt.
class CoreValues : public QObject {
    Q_OBJECT
private slots:
    void hashedPasswordsVerify() {
        // The hash must start with the argon2id prefix, be at most 128 characters long, be
        // recognised by isHashed, and match only the exact text it was made from, not a
        // neighbouring text or an empty entry.
        const QString h = Credentials::hash("rahasia 123");
        QVERIFY(h.startsWith("$argon2id$"));
        QVERIFY(h.size() <= 128);
        QVERIFY(Credentials::isHashed(h));
        QVERIFY(Credentials::matches(h, "rahasia 123"));
        QVERIFY(!Credentials::matches(h, "rahasia 124"));
        QVERIFY(!Credentials::matches(h, ""));
        // Two hashes of the same text differ, so stored hashes can never be compared with ==; only
        // matches() can tell whether a typed password fits.
        QVERIFY(h != Credentials::hash("rahasia 123"));  // salted
    }

    // A stored value without the hash prefix is compared as plain text, and case counts. An empty
    // or null stored value matches nothing, not even an empty entry, so a blank password column
    // never lets anyone in.
    void storedValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("legacy plain value") << "1234" << "1234" << true;
        QTest::newRow("legacy, other text") << "1234" << "12345" << false;
        QTest::newRow("legacy is case-sensitive") << "Admin" << "admin" << false;
        QTest::newRow("empty never matches empty") << "" << "" << false;
        QTest::newRow("NULL never matches empty") << QString() << "" << false;
        QTest::newRow("empty never matches text") << "" << "x" << false;
    }
    void storedValues() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(Credentials::matches(stored, typed), matches);
    }

    // After a match, what the login stores again as a fresh hash.
    void rehashAfterAMatch() {
        // A plain value needs rehashing and a fresh Credentials::hash does not. A libsodium hash
        // made at the minimum operation and memory limits still verifies but also needs rehashing.
        // So needsRehash judges the cost settings, not only whether the value is hashed.
        QVERIFY(Credentials::needsRehash("geheim"));
        QVERIFY(!Credentials::needsRehash(Credentials::hash("geheim")));
        // crypto_pwhash_STRBYTES is the buffer size crypto_pwhash_str needs for its encoded
        // output. The 6 passed below is the byte length of the password text.
        char weak[crypto_pwhash_STRBYTES];
        QCOMPARE(crypto_pwhash_str(weak, "geheim", 6, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
        QVERIFY(Credentials::matches(weak, "geheim"));
        QVERIFY(Credentials::needsRehash(weak));
    }

    void settingsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("koneksi_online.ini");
        // setPath is global state that every later load() reads. The test therefore clears it
        // again at its end.
        Settings::setPath(path);
        try {
            Settings::load();
            QFAIL("missing file accepted");
        } catch (const SettingsError &e) {
            QVERIFY(e.message().contains(path));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The quotes keep the comma and semicolon inside the password value. The comparison below
        // expects the quotes to be stripped.
        f.write("[database]\nhost=db.gereja.lan\nuser=tirona\npassword=\"p,w;x\"\n");
        f.close();
        const Settings s = Settings::load();
        QCOMPARE(s.value("database", "password"), QString("p,w;x"));
        try {
            // Without a name key, fromSettings refuses the profile. Its message names the missing
            // key, the section and the file path.
            ConnectionProfile::fromSettings(s);
            QFAIL("missing name accepted");
        } catch (const SettingsError &e) {
            QVERIFY(e.message().contains("name"));
            QVERIFY(e.message().contains("[database]"));
            QVERIFY(e.message().contains(path));
        }
        QVERIFY(f.open(QIODevice::Append));
        f.write("name=jemaat\n");
        f.close();
        const ConnectionProfile p = ConnectionProfile::fromSettings(Settings::load());
        QCOMPARE(p.host, QString("db.gereja.lan"));
        // The file has no port line, so fromSettings supplies 3306 as the default. The appended
        // name key becomes the profile's database.
        QCOMPARE(p.port, 3306);
        QCOMPARE(p.database, QString("jemaat"));
        // Clearing the path keeps later loads from reading this file, which QTemporaryDir deletes
        // when dir leaves scope.
        Settings::setPath(QString());
    }

    // The rows cover the comma thousands separator, the dot before decimals, rounding that carries
    // into higher digits (999.999 at two places gives 1,000.00), and a leading minus sign.
    void formats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << 0 << "0";
        QTest::newRow("thousands") << 1250000.0 << 0 << "1,250,000";
        QTest::newRow("decimals") << 1250.5 << 2 << "1,250.50";
        QTest::newRow("rounding") << 999.999 << 2 << "1,000.00";
        QTest::newRow("negative") << -15000.0 << 0 << "-15,000";
    }
    void formats() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Fmt::amount(value, decimals), text);
        // parseAmount must read back what amount wrote. With decimals, the expected value is the
        // input rounded the same way, so 999.999 expects 1000.0. Rows with zero decimals hold
        // whole numbers and compare against the input itself.
        QCOMPARE(Fmt::parseAmount(text), decimals ? QString::number(value, 'f', decimals).toDouble() : value);
    }

    // shortDate writes day and month with leading zeros and a four-digit year. codeDate packs the
    // same fields with no separators. monthName takes the month number counted from 1.
    void dates() {
        QCOMPARE(Fmt::shortDate(QDate(2019, 3, 4)), QString("04/03/2019"));
        QCOMPARE(Fmt::parseShortDate("04/03/2019"), QDate(2019, 3, 4));
        QVERIFY(!Fmt::parseShortDate("04/03/19").isValid());  // two-digit years are never guessed
        QCOMPARE(Fmt::codeDate(QDate(2026, 12, 6)), QString("06122026"));
        QCOMPARE(Fmt::monthName(8), QString("Agustus"));
        QCOMPARE(Fmt::zeroDate(), QDate(1899, 12, 30));
    }
};

// QTEST_MAIN supplies main(), which runs every private slot. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CoreValues)
#include "credentials.moc"
