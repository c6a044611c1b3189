// The register's printouts from their buttons: the family card over the
// household's members, the member card (saved and not yet saved), the blank
// registration form's fillers, and the church heading's fallbacks.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "register/screens.h"
#include "report/report.h"

namespace {

// Joins the lines of every page in page order, so a check finds a line whichever page it lands on.
QStringList lines(const Report::Document &doc) {
    QStringList out;
    for (const Report::Page &p : doc.pages()) out += p.lines();
    return out;
}

}  // namespace

class PrintoutsTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a fresh database with the picture addDefaultPhoto stores.
    void init() {
        Fixture::fresh();
        addDefaultPhoto();
    }

    void familyCard() {
        // With a gereja row the heading prints its name and address; memberCard below has none and
        // gets the fallback texts instead.
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT IMANUEL','Jl. Merdeka 12')");
        addHousehold("NK-10001", "ANDI", 4);
        addMember("NK-10001", "NJ-10001.00001", "ANDI SIMBOLON", "Hidup", "Kepala Keluarga", 4);
        // RUT is Meninggal yet must be listed with her status, so the card covers members who are
        // not living.
        addMember("NK-10001", "NJ-10001.00002", "RUT SIMBOLON", "Meninggal", "Istri", 4);
        RegisterScreens s;
        s.FDetailJemaat.showHousehold("NK-10001", "ANDI", "BPK", "JL. ANDI", "02/01/2020", "4", jpeg(Qt::blue));
        s.FDetailJemaat.activate();
        // BitBtn4 previews the family card for the household given to showHousehold.
        s.FDetailJemaat.BitBtn4->click();
        // One click gives exactly one previewed document.
        QCOMPARE(Report::previewed().size(), 1);
        const Report::Document doc = Report::previewed()[0];
        QCOMPARE(doc.orientation(), Report::Portrait);
        const QStringList l = lines(doc);
        // Each text must either be a whole line of the document or appear as text on the first
        // page.
        for (const char *expected :
             {"JEMAAT IMANUEL", "Jl. Merdeka 12", "NIK : NK-10001", "Nama Kepala Keluarga : BPK ANDI", "Alamat : JL. ANDI",
              "Tgl.Input Daftar : 02/01/2020", "SekPel : 4", "NIJ Nama Tgl. Lahir Sex Sts.Keluarga",
              "NJ-10001.00001 ANDI SIMBOLON 01/04/1990 Pria Kepala Keluarga Hidup",
              "NJ-10001.00002 RUT SIMBOLON 01/04/1990 Pria Istri Meninggal"})
            QVERIFY2(l.contains(QString(expected)) || doc.pages()[0].hasText(expected), expected);
        QVERIFY(doc.pages()[0].hasText("Kartu Keluarga Jemaat"));
        QCOMPARE(doc.pages()[0].ofKind(Report::Item::Picture).size(), 2);  // the logo and the household photo
    }

    void memberCard() {
        addHousehold("NK-10001", "ANDI", 4);
        addMember("NK-10001", "NJ-10001.00001", "ANDI SIMBOLON", "Hidup", "Kepala Keluarga", 4, "BELUM", "BELUM");
        // Sets a baptism date and a blood group that the card must print as stored.
        Fixture::exec("update detail_kk set tgl_baptis=:z,gol_darah='AB' where nij='NJ-10001.00001'",
                      {{"z", QDate(1899, 12, 30)}});
        RegisterScreens s;
        TFPenambahanJemaat &e = s.FPenambahanJemaat;
        e.Edit1->setText("NK-10001");
        e.Edit2->setText("ANDI");
        e.Edit4->setText("10005/16122026/REG");
        e.Edit5->setText("16/12/2026");
        // The saved NIJ and then [Auto] give two previews in that order, read back as index 0 and
        // index 1.
        for (const QString &nij : {QString("NJ-10001.00001"), QString("[Auto]")}) {
            e.Edit7->setText(nij);
            e.BitBtn2->click();
        }
        QCOMPARE(Report::previewed().size(), 2);
        const Report::Document saved = Report::previewed()[0];
        QCOMPARE(saved.orientation(), Report::Landscape);
        const Report::Page &p = saved.pages()[0];
        // No gereja row exists in this test, so the heading shows both fallback texts.
        for (const char *t : {"Kartu Jemaat", "[Pemutahiran Data]", "Nama Gereja belum dimasukkan",
                              "Alamat Gereja belum dimasukkan", "NK-10001", "10005/16122026/REG", "16/12/2026",
                              "NJ-10001.00001", "ANDI", "SIMBOLON", "Kepala Keluarga", "AB", "30/12/1899",
                              "(Pria/Wanita)", "(1...10)", "(KTP/SIM/Passport)", "**",
                              "**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"})
            QVERIFY2(p.hasText(t), t);
        // Not saved yet: heading and registration lines, no member fields.
        const Report::Page &q = Report::previewed()[1].pages()[0];
        QVERIFY(q.hasText("10005/16122026/REG") && q.hasText("ANDI"));
        // A member not yet saved gets only the heading and registration lines, so neither the
        // surname nor the member field captions appear.
        QVERIFY(!q.hasText("SIMBOLON") && !q.hasText("Nama Depan"));
    }

    void blankForm() {
        RegisterScreens s;
        s.FWargaJemaat.activate();
        // BitBtn6 is looked up by its object name on the screen.
        Fixture::find<QPushButton>(&s.FWargaJemaat, "BitBtn6")->click();
        QCOMPARE(Report::previewed().size(), 1);
        const Report::Document doc = Report::previewed()[0];
        // The blank form fits on a single landscape page.
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.orientation(), Report::Landscape);
        const QStringList l = lines(doc);
        // has() anchors at the start of a line and escapes the text, so brackets, question marks
        // and parentheses match literally.
        auto has = [&](const QString &start) { return !l.filter(QRegularExpression("^" + QRegularExpression::escape(start))).isEmpty(); };
        for (const char *t : {"NIK : [Auto]", "NIJ : (Auto)", "Baptis? (SUDAH/BELUM) :", "Nama Depan :"})
            QVERIFY2(has(t), t);
        const Report::Page &p = doc.pages()[0];
        for (const char *t : {"Form Pendaftaran Warga Jemaat", "Sidi? (SUDAH/BELUM)", "Nikah? (SUDAH/BELUM)",
                              "(WNI/WNA)", "(Pria/Wanita)", "(1...10)", "(KTP/SIM/Passport)", "**",
                              "[Jika Attestasi Masuk]", "Alamat Lama :", "Pindahan Dari Gereja/Jemaat :",
                              "Nama Gereja belum dimasukkan", "Alamat Gereja belum dimasukkan"})
            QVERIFY2(p.hasText(t), t);
        // Joining the matching lines before counting also counts two [Auto] that share one line.
        QCOMPARE(l.filter(QRegularExpression("\\[Auto\\]")).join(" ").count("[Auto]"), 3);  // NIK, No.Registrasi, Tgl.Registrasi
        QVERIFY(l.contains("Nama Kepala Keluarga : Tgl.Registrasi : [Auto]"));  // nothing after the head's caption
    }
};

QTEST_MAIN(PrintoutsTest)
#include "printouts.moc"
