// Two workstations change the same stored record of each worship kind, the
// same dues receipt, transfer letter and loan form through their screens: the
// later save writes nothing (the cash book included), says the record was
// changed elsewhere and, when the user agrees, shows what is stored; typed
// again over that, the change goes in.
#include <QTest>
#include <functional>
#include <memory>

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/formats.h"
#include "transfers/transfers.h"
#include "worship.h"

namespace {

// One workstation's editor of a kind.
struct Desk {
    std::function<void(const QString &)> open;  // the stored record, chosen in the search screen
    std::function<void(bool)> save;             // "Simpan"; the answer to the question if it comes
    std::function<void(const QDate &)> setDate;  // a stored field every kind shows, typed
    std::function<QDate()> date;                 // and as shown
    // Keeps the screens alive as long as the Desk, whatever their concrete type.
    std::shared_ptr<void> screens;
};

// Binds setDate and date to a QDateEdit. Every kind uses this except the loan form, whose date is
// a text field.
Desk withDateEdit(Desk d, QDateEdit *edit) {
    d.setDate = [edit](const QDate &day) { edit->setDate(day); };
    d.date = [edit] { return edit->date(); };
    return d;
}

// Activates the editor once. open chooses the stored row in the kind's search screen. save queues
// exactly one confirm answer and then clicks BitBtn1, so that answer is used only if a question
// comes.
template <class Screens>
Desk worshipDesk(std::shared_ptr<Screens> w) {
    w->editor.activate();
    return withDateEdit({[w](const QString &kode) { chooseRowOf(w->search, kode); },
                         [w](bool reload) {
                             Fixture::msgs().answerConfirm(reload);
                             w->editor.BitBtn1->click();
                         },
                         {}, {}, w},
                        w->editor.DateTimePicker1);
}

// key is the column naming the record, date the stored column the test compares, and booked
// whether saving must leave rows in the cash book.
struct Kind {
    const char *name, *table, *key, *date;
    bool booked;  // the arranged record is in the cash book
    std::function<QString()> arrange;  // the stored record; its code
    std::function<Desk(TDM &)> desk;
};

// Saved with the code "[Auto]". The test uses the returned r.kode to find the record afterwards,
// so save must put the given code there.
QString arrangeEditor(const Worship::Config &c) {
    WorshipStore::Record r = record(c);
    r.kode = "[Auto]";
    r.values["tgl"] = Clock::today();
    WorshipStore::save(Fixture::dm(), c, r);
    return r.kode;
}

QString arrangeHome(const Worship::HomeConfig &c) {
    QString kode = "[Auto]";
    WorshipStore::saveCoded(Fixture::dm(), c.table, c.prefix, kode,
                            {{"tgl", Clock::today()}, {"jam", "19:00"}, {"sekpel", "2"}, {"nama_tuan_rumah", "ANA"},
                             {"kolekte", 150000}, {"syukur", 0}, {"jml_jemaat", 12}});
    return kode;
}

// The record carries a validasi value, and this kind is marked booked, so its offerings are
// expected in keu_kas.
QString arrangePelkat() {
    QString kode = "[Auto]";
    WorshipStore::Details areas{"ibadah_pelkat_detail", {"wilayah", "tempat", "kelas", "nama_tuan_rumah", "kolekte", "syukur"},
                                {{"I", "RUMAH", "GP", "ANA", 250000, 0}}};
    // Validated: its offerings are in the cash book.
    WorshipStore::saveCoded(Fixture::dm(), "ibadah_pelkat", "IP", kode,
                            {{"tgl", Clock::today()}, {"jam", "17:00"}, {"pelkat", "GP"}, {"validasi", "NJ-10000.10001"},
                             {"total_kolekte", 250000}, {"total_syukur", 0}},
                            areas);
    return kode;
}

QString arrangeReceipt() {
    TransferStore::Receipt r;
    r.number = "[AUTO]";
    // The dues period is derived from today through duesPeriod, so it always matches the payment
    // day set next.
    r.periode = TransferStore::duesPeriod(Clock::today());
    r.tglBayar = Clock::today();
    r.payers = {{{"nij", "NJ-10000.10000"}, {"nominal", 1000000.0}}};
    TransferStore::saveReceipt(Fixture::dm(), r);
    return r.number;
}

// The transfer screens of a workstation.
std::shared_ptr<TransferScreens> transferScreens(TDM &dm) {
    // Created on the first call and never deleted, so both workstations share this one object and
    // it outlives all their transfer screens. Q_UNUSED only marks the variable as used.
    static PickersInPlace *pickers = new PickersInPlace;  // before any transfer screen; kept to the end
    Q_UNUSED(pickers);
    return std::make_shared<TransferScreens>(&dm, nullptr);
}

Desk receiptDesk(TDM &dm) {
    auto s = transferScreens(dm);
    TFMPAG *f = s->FMPAG;
    f->activate();
    return withDateEdit({[s, f](const QString &number) {
                             // Expects chooseInSearch to return 1 for the receipt number typed
                             // into the search.
                             QCOMPARE(chooseInSearch(s->FCariMPAG, f->SpeedButton6, "no_kwitansi", number), 1);
                         },
                         [f](bool reload) {
                             // Answers are used in the order queued. The transaction question
                             // comes first on every save, so the reload answer reaches the
                             // changed-elsewhere question when that is asked.
                             Fixture::msgs().answerConfirm(true);  // "Apakah Anda mau melanjutkan Transaksi ini ?"
                             Fixture::msgs().answerConfirm(reload);
                             f->SpeedButton5->click();
                         },
                         {}, {}, s},
                        f->DateTimePicker1);
}

// An incoming letter with one follower.
QString arrangeLetter() {
    TransferStore::Letter l;
    l.number = "[Auto]";
    l.head = {{"sts_att", "MASUK"}, {"tgl", Clock::today()}, {"no_srt_masuk", "12/GPIB/2026"}, {"nij_nik", "Jemaat Masuk"},
              {"nama", "MARKUS"}, {"alamat_lama", "JL. LAMA"}, {"sekpel", 0}, {"pindah_ke_dari_jemaat", "GPIB BETHEL"},
              {"alamat_baru", "JL. BARU"}};
    l.followers = {{{"nij", "Jemaat Masuk"}, {"nama", "RUTH"}, {"hubungan_keluarga", "Istri"}, {"tmpt_lahir", "AMBON"},
                    {"tgl_lahir", QDate(1980, 5, 1)}, {"sekpel", 0}, {"keterangan", ""}}};
    TransferStore::saveLetter(Fixture::dm(), l);
    return l.number;
}

Desk letterDesk(TDM &dm) {
    auto s = transferScreens(dm);
    TFAttestasi *f = s->FAttestasi;
    f->activate();
    return withDateEdit({[s, f](const QString &number) {
                             QCOMPARE(chooseInSearch(s->FCariAttestasi, f->SpeedButton7, "no_att", number), 1);
                         },
                         [f](bool reload) {
                             Fixture::msgs().answerConfirm(reload);
                             f->SpeedButton6->click();
                         },
                         {}, {}, s},
                        f->DateTimePicker1);
}

QString arrangeLoan() {
    TransferStore::Loan l;
    l.number = "[Auto]";
    l.head = {{"tgl", Clock::today()}, {"sts_peminjam", "Jemaat"}, {"nij", "NJ-10000.10000"}, {"nama", "ANA"},
              {"keperluan", "PERNIKAHAN"}, {"sekpel", 2}, {"sts_lengkap", "Tidak"}};
    l.items = {{{"nama_barang", "KURSI"}, {"qty", 40}, {"sts_pinjam", "PINJAM"}, {"kondisi_pinjam", "BAIK"},
                {"kondisi_kembali", ""}}};
    TransferStore::saveLoan(Fixture::dm(), l);
    return l.number;
}

Desk loanDesk(TDM &dm) {
    auto s = transferScreens(dm);
    TFPeminjamanBarang *f = s->FPeminjamanBarang;
    f->activate();
    // The loan form shows its date as text in Edit2. setDate writes Fmt::shortDate and date parses
    // it back, so the comparisons below rely on that round trip keeping the day.
    return {[s, f](const QString &number) {
                QCOMPARE(chooseInSearch(s->FCariPeminjamanBarang, f->SpeedButton6, "no_blanko", number), 1);
            },
            [f](bool reload) {
                Fixture::msgs().answerConfirm(reload);
                f->SpeedButton5->click();
            },
            [f](const QDate &day) { f->Edit2->setText(Fmt::shortDate(day)); },
            [f] { return Fmt::parseShortDate(f->Edit2->text()); }, s};
}

// Built once. Each entry's name becomes a data row name, and its index is what the test fetches.
const QList<Kind> &kinds() {
    static const QList<Kind> k = {
        {"sunday", "ibadah_minggu", "kode", "tgl", false, [] { return arrangeEditor(Worship::minggu()); },
         [](TDM &dm) { return worshipDesk(std::make_shared<WorshipUnderTest>(Worship::minggu(), dm)); }},
        {"holiday", "ibadah_hariraya_gerejawi", "kode", "tgl", false, [] { return arrangeEditor(Worship::hariRaya()); },
         [](TDM &dm) { return worshipDesk(std::make_shared<WorshipUnderTest>(Worship::hariRaya(), dm)); }},
        {"sector", "ibadah_sektor", "kode", "tgl", false, [] { return arrangeHome(Worship::sektor()); },
         [](TDM &dm) { return worshipDesk(std::make_shared<HomeUnderTest>(Worship::sektor(), dm)); }},
        {"thanksgiving", "ibadah_syukur", "kode", "tgl", false, [] { return arrangeHome(Worship::syukur()); },
         [](TDM &dm) { return worshipDesk(std::make_shared<HomeUnderTest>(Worship::syukur(), dm)); }},
        {"category", "ibadah_pelkat", "kode", "tgl", true, arrangePelkat,
         [](TDM &dm) { return worshipDesk(std::make_shared<PelkatUnderTest>(dm)); }},
        {"dues receipt", "mpag", "no_kwitansi", "tgl_bayar", true, arrangeReceipt, receiptDesk},
        {"transfer letter", "attestasi", "no_att", "tgl", false, arrangeLetter, letterDesk},
        {"loan form", "pinjam_barang", "no_blanko", "tgl", false, arrangeLoan, loanDesk},
    };
    return k;
}

}  // namespace

class ChangedElsewhereTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        // Runs after fresh before every row, so each kind starts from the same arranged council
        // data.
        arrangeCouncil();
    }

    void laterSaveOfTheSameRecordIsRefused_data() {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < kinds().size(); ++i) QTest::newRow(kinds()[i].name) << i;
    }
    void laterSaveOfTheSameRecordIsRefused() {
        QFETCH(int, kind);
        const Kind &k = kinds()[kind];
        // Arranged through the store, not the screens, so both desks open a record that is already
        // stored.
        const QString code = k.arrange();
        const QString storedDate = QStringLiteral("select %1 from %2 where %3=:k").arg(k.date, k.table, k.key);
        const QString book = "select no_kas,tgl,cast(jumlah as char),kode_sumber from keu_kas order by no_kas";
        // The second TDM stands for another workstation and needs its own scratch tables before
        // its screens are built.
        const std::unique_ptr<TDM> other = Fixture::second();
        QVERIFY(Scratch::create(*other));
        // Both desks open the record before either saves, so both hold the same stored version.
        Desk office = k.desk(Fixture::dm()), hall = k.desk(*other);
        office.open(code);
        hall.open(code);
        // Distinct days, hall one before today and office two before, so the stored value shows
        // which save went in.
        const QDate today = Clock::today(), byHall = today.addDays(-1), byOffice = today.addDays(-2);

        hall.setDate(byHall);
        Fixture::msgs().clear();
        hall.save(false);
        QVERIFY2(Fixture::msgs().last().endsWith("berhasil di-ubah"), qPrintable(Fixture::msgs().last()));
        QCOMPARE(Fixture::scalar(storedDate, {{"k", code}}).toDate(), byHall);
        const QList<QVariantList> posted = Fixture::rows(book);
        // Booked kinds must have posted rows and the others none. This snapshot must stay
        // unchanged through the refused saves.
        QCOMPARE(!posted.isEmpty(), k.booked);

        office.setDate(byOffice);
        // Each refused save ends with the question, writes nothing and leaves the cash book as it
        // was. After No the screen still holds the old version, so the second pass is refused
        // again. Yes then reloads the hall's day.
        for (const bool reload : {false, true}) {
            Fixture::msgs().clear();
            office.save(reload);
            QCOMPARE(Fixture::msgs().last(), "confirm: " + ChangedElsewhere::kQuestion);
            for (const QString &m : Fixture::msgs().all()) QVERIFY2(!m.contains("berhasil"), qPrintable(m));
            QCOMPARE(Fixture::scalar(storedDate, {{"k", code}}).toDate(), byHall);
            QCOMPARE(Fixture::rows(book), posted);
            // No: the screen keeps the typed change; Yes: it shows what is stored.
            QCOMPARE(office.date(), reload ? byHall : byOffice);
        }
        // Typed again over what is stored now, the change goes in.
        office.setDate(byOffice);
        Fixture::msgs().clear();
        // The office now holds the current stored version, so its save succeeds without the
        // question.
        office.save(false);
        QVERIFY2(Fixture::msgs().last().endsWith("berhasil di-ubah"), qPrintable(Fixture::msgs().last()));
        QCOMPARE(Fixture::scalar(storedDate, {{"k", code}}).toDate(), byOffice);
        // Still exactly one record: the accepted save updated it rather than adding another.
        QCOMPARE(Fixture::scalar("select count(*) from " + QString(k.table)).toInt(), 1);
    }
};

QTEST_MAIN(ChangedElsewhereTest)
#include "changedelsewhere.moc"
