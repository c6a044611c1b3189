// Bad input meets the strict session: the statement fails as a whole and the
// error becomes a message naming the field by its caption.
#include <QTest>

#include "core/dberror.h"
#include "core/inputerror.h"
#include "support/fixture.h"

// InputErrors runs inserts that the server must reject, then checks that InputError turns the
// resulting DbError into the column name and a message built from the column's caption.
class InputErrors : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before every test function and every data row. Each row therefore starts
    // from empty tables, which the final row count depends on.
    void init() { Fixture::fresh(); }

    void messageNamesTheField_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        // The rows are: 101 characters in a name, words in a numeric column, 2^40 in a column that
        // cannot hold it, a day that does not exist, and a column missing from the caption map,
        // whose message falls back to the raw column name.
        QTest::newRow("too long") << "nama_kk" << QVariant(QString(101, QChar('A')))
                                  << "Maaf...Isian \"Nama Kepala Keluarga\" terlalu panjang! Data tidak disimpan.";
        QTest::newRow("letters in a number") << "sekpel" << QVariant(QString("tiga"))
                                             << "Maaf...Isian \"SekPel\" tidak sesuai jenis isiannya! Data tidak disimpan.";
        QTest::newRow("out of range") << "sekpel" << QVariant(qint64(1) << 40)
                                      << "Maaf...Isian \"SekPel\" di luar batas nilai yang dapat disimpan! Data tidak disimpan.";
        QTest::newRow("not a date") << "tgl_input_daftar" << QVariant(QString("31/02/2026"))
                                    << "Maaf...Isian \"Tgl.Input\" bukan tanggal atau waktu yang benar! Data tidak disimpan.";
        QTest::newRow("no caption") << "alamat" << QVariant(QString(300, QChar('x')))
                                    << "Maaf...Isian \"alamat\" terlalu panjang! Data tidak disimpan.";
    }
    void messageNamesTheField() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        // The column name is put into the SQL text by arg(). The value travels as a bound
        // parameter, so its type reaches the server unchanged.
        q.add(QStringLiteral("insert into header_kk(nik,%1)values(:ni,:v)").arg(column));
        q.param("ni").setText("NK-10000");
        q.param("v").setValue(value);
        try {
            q.execute();
            QFAIL("bad input was stored");
        } catch (const DbError &e) {
            QCOMPARE(InputError::column(e), column);
            QCOMPARE(InputError::message(e, {{"nama_kk", "Nama Kepala Keluarga"},
                                            {"sekpel", "SekPel"},
                                            {"tgl_input_daftar", "Tgl.Input"}}),
                     message);
        }
        // A count of zero shows the statement failed as a whole. Nothing was stored, not even a
        // truncated or converted value.
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 0);
    }

    void otherErrorsAreNotInputErrors() {
        // Errors that are not about one field's value give empty results. A duplicate key gives an
        // empty message and a lost connection gives an empty column, so callers can tell input
        // errors from the rest.
        const DbError dup("Duplicate entry 'NK-10000' for key 'uq_header_kk_nik'", 1062);
        QCOMPARE(InputError::message(dup), QString());
        QCOMPARE(InputError::column(DbError("Lost connection to server during query", 2013)), QString());
    }
};

QTEST_MAIN(InputErrors)
#include "inputerrors.moc"
