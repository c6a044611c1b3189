// Amounts in Indonesian words as the receipt prints them.
#include <QTest>

#include "core/amountwords.h"

// Each row of spelled_data is a separate run of spelled, which compares the spelled words exactly,
// capitals and spaces included.
class AmountWordsTest : public QObject {
    Q_OBJECT
  private slots:
    void spelled_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        // Zero spells as an empty string, not as a word.
        QTest::newRow("zero") << 0.0 << "";
        QTest::newRow("one") << 1.0 << "Satu";
        // A lone thousand joins as "SeRibu" with a capital R, also after millions (1,001,000 gives
        // "Satu Juta SeRibu"), while 11,000 is "Sebelas Ribu".
        QTest::newRow("a thousand joins Se") << 1000.0 << "SeRibu";
        QTest::newRow("thousand five hundred") << 1500.0 << "SeRibu Lima Ratus";
        QTest::newRow("eleven thousand") << 11000.0 << "Sebelas Ribu";
        QTest::newRow("twelve thousand") << 12000.0 << "Dua Belas Ribu";
        QTest::newRow("ten thousand") << 10000.0 << "Sepuluh Ribu";
        QTest::newRow("twenty-one thousand") << 21000.0 << "Dua Puluh Satu Ribu";
        QTest::newRow("fifty thousand") << 50000.0 << "Lima Puluh Ribu";
        QTest::newRow("hundred and one thousand") << 101000.0 << "Seratus Satu Ribu";
        QTest::newRow("hundred fifty thousand") << 150000.0 << "Seratus Lima Puluh Ribu";
        QTest::newRow("two hundred thousand") << 200000.0 << "Dua Ratus Ribu";
        QTest::newRow("one million") << 1000000.0 << "Satu Juta";
        QTest::newRow("one million one thousand") << 1001000.0 << "Satu Juta SeRibu";
        QTest::newRow("two million") << 2000000.0 << "Dua Juta";
        QTest::newRow("all nines") << 999999999.0
                                   << "Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh "
                                      "Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan";
        // 1,001,000,000,000 has empty million and thousand groups, so only Trilyun and Milyar are
        // named.
        QTest::newRow("billion and trillion") << 1001000000000.0 << "Satu Trilyun Satu Milyar";
        // The fraction is dropped: 50000.75 spells the same as 50000.
        QTest::newRow("cents ignored") << 50000.75 << "Lima Puluh Ribu";
    }
    void spelled() {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountWords::spell(amount), words);
    }
};

QTEST_MAIN(AmountWordsTest)
#include "amountwords.moc"
