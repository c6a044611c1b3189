/*
 * Screen that checks council members' attendance before an executive-board election. Transfer
 * copies the council into the vote list, but only when no earlier election is still open. The
 * sector, status and name filters re-query DM->QVote through showAttendance. A double-click loads
 * the chosen row into the status chooser, Update writes that one member, Reset Default writes all
 * of them, and the counters are recounted after every change. Locked closes the list and returns
 * the screen to its starting state. The filling_ flag stops filter resets made by the code from
 * running queries.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/words.h"
#include "election/look.h"
#include "election/screens.h"
#include "election/store.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;

namespace {
// This is shown both when Transfer finds an election still open and when locking returns no
// number.
const char *const kStillOpen =
    "Maaf...Pemilihan baru tidak dapat dilaksanakan karena Data Pemilihan sebelumnya statusnya masih \"Open\"";
}

TFValidasiKehadiranVote::TFValidasiKehadiranVote(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FValidasiKehadiranVote");
    QVBoxLayout *layout = Election::frame(this, "Validasi Kehadiran", "Validasi Kehadiran Pemilihan PHMJ");

    Button1 = Controls::button("Transfer Data Majelis", "Button1", this);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    // Item 0 means all sectors, so index i stands for sector i.
    Fields::chooseOnly(ComboBox1, QStringList{"[Semua SekPel]"} + Words::sectors());
    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Fields::chooseOnly(ComboBox3, Election::statusFilterItems());
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    auto *filters = new QHBoxLayout;
    filters->addWidget(Button1);
    filters->addSpacing(12);
    filters->addWidget(new QLabel("Cari Nama Majelis", this));
    filters->addWidget(ComboBox1);
    filters->addWidget(ComboBox3);
    filters->addWidget(Edit1, 1);
    layout->addLayout(filters);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // The grid shows DM->QVote, which the filters, the transfer and the lock also use.
    DBGrid1->setSource(DM->QVote);
    DBGrid1->setColumns({{"sekpel", "Sek."},
                         {"nimp", "NIMP"},
                         {"pnt_dkn", "Pnt/Dkn"},
                         {"nama_gabung", "Nama Lengkap"},
                         {"status", "Status"}});
    layout->addWidget(new QLabel("Klik 2x untuk merubah \"Status\"", this));
    layout->addWidget(DBGrid1, 1);

    Label4 = Election::value(this, "Label4");
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Fields::chooseOnly(ComboBox2, Election::statusItems());
    Button2 = Controls::button("Update", "Button2", this);
    auto *pick = new QGridLayout;
    pick->addWidget(new QLabel("Nama :", this), 0, 0);
    pick->addWidget(Label4, 0, 1, 1, 2);
    pick->addWidget(new QLabel("Status", this), 1, 0);
    pick->addWidget(ComboBox2, 1, 1);
    pick->addWidget(Button2, 1, 2);
    pick->setColumnStretch(1, 1);

    auto *counters = new QGridLayout;
    // Each entry pairs a caption with the member pointer it fills, so the loop creates every
    // counter label and stores it in place.
    const struct {
        const char *caption;
        QLabel **label;
        const char *name;
    } rows[] = {{"Majelis Hadir (Y)", &Label7, "Label7"},       {"Majelis Tidak Hadir (N)", &Label8, "Label8"},
                {"PHMJ 2 Periode (U)", &Label9, "Label9"},      {"Total Hak Memilih (Y+U)", &Label10, "Label10"},
                {"Total Hak Dipilih (Y)", &Label11, "Label11"}, {"Total Majelis", &Label12, "Label12"}};
    int r = 0;
    for (const auto &row : rows) {
        *row.label = Election::value(this, row.name);
        counters->addWidget(new QLabel(row.caption, this), r, 0);
        counters->addWidget(new QLabel(":", this), r, 1);
        counters->addWidget(*row.label, r, 2);
        ++r;
    }
    auto *legend = new QVBoxLayout;
    legend->addWidget(new QLabel("Keterangan :", this));
    for (const char *text : {"Y: Absen Masuk", "N: Tidak Masuk", "U: Sudah 2 Periode"})
        legend->addWidget(new QLabel(text, this));
    legend->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addLayout(pick, 2);
    middle->addLayout(counters, 1);
    middle->addLayout(legend);
    layout->addLayout(middle);

    Button3 = Controls::button("Reset Default", "Button3", this);
    SpeedButton1 = Controls::button("Locked !", "SpeedButton1", this);
    Button4 = Controls::button("Close", "Button4", this);
    auto *commands = new QHBoxLayout;
    commands->addWidget(Button3);
    commands->addWidget(SpeedButton1);
    commands->addStretch(1);
    commands->addWidget(Button4);
    layout->addLayout(commands);

    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    StatusBar1 = named(new QLabel(this), "StatusBar1");
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(ProgressBar1);
    layout->addWidget(StatusBar1);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    // Each filter change reruns the listing. filling_ blocks this while setFilters resets them, so
    // one reset does not run three queries.
    for (QComboBox *c : {ComboBox1, ComboBox3})
        on(c, &QComboBox::currentIndexChanged, [this] {
            if (!filling_) ComboBox1Change();
        });
    on(Edit1, &QLineEdit::textChanged, [this] {
        if (!filling_) ComboBox1Change();
    });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

// Quietly sets every filter back to "all", then enables or disables the filters and clears the
// status chooser.
void TFValidasiKehadiranVote::setFilters(bool on) {
    filling_ = true;
    ComboBox1->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    Edit1->clear();
    filling_ = false;
    ComboBox1->setEnabled(on);
    ComboBox3->setEnabled(on);
    Edit1->setEnabled(on);
    Edit1->setReadOnly(!on);
    Label4->setText("Pnt./Dkn.");
    ComboBox2->setCurrentIndex(0);
    ComboBox2->setEnabled(false);
    Button2->setEnabled(false);
}

// Starting state: nothing transferred, filters, Lock and Reset disabled, counters at zero, and
// QVote emptied and closed, so the grid stays blank until a transfer.
void TFValidasiKehadiranVote::FormActivate() {
    setFilters(false);
    SpeedButton1->setEnabled(false);
    Button3->setEnabled(false);
    ProgressBar1->hide();
    for (QLabel *l : {Label7, Label8, Label9, Label10, Label11, Label12}) l->setText("0 Orang");
    DM->QVote.clear();
    DM->QVote.close();
}

void TFValidasiKehadiranVote::Button1Click() {
    StatusBar1->setText("Status : Pemilihan Baru");
    try {
        // A non-empty number means an earlier election is still open, so no new transfer is made.
        if (!Election::openElection(DM->Q2).isEmpty()) {
            Msg::error(kStillOpen);
            return;
        }
        const int copied = Election::transferCouncil(*DM, [this](int done, int of) {
            ProgressBar1->setMaximum(of);
            ProgressBar1->setValue(done);
            ProgressBar1->show();
        });
        ProgressBar1->hide();
        // When nothing was copied, the screen stays in its starting state and shows no message.
        if (copied == 0) return;
        // Lists every sector and every status with no name filter.
        Election::showAttendance(DM->QVote, 0, {}, {});
    } catch (const DbError &) {
        ProgressBar1->hide();
        Msg::error("Transfer Data Majelis Gagal!");
        return;
    }
    Msg::info("Data Majelis berhasil di transfer");
    setFilters(true);
    SpeedButton1->setEnabled(true);
    Button3->setEnabled(true);
    refreshCounters();
}

void TFValidasiKehadiranVote::ComboBox1Change() {
    // For example, index 3 holds "3" and gives sector 3, while index 0 gives 0 for all. The status
    // filter passes only the first character of the chosen item, and index 0 passes none.
    const int sector = ComboBox1->currentIndex() <= 0 ? 0 : ComboBox1->currentText().toInt();
    const QString status = ComboBox3->currentIndex() <= 0 ? QString() : ComboBox3->currentText().left(1);
    Election::showAttendance(DM->QVote, sector, status, Edit1->text());
}

void TFValidasiKehadiranVote::DBGrid1DblClick() {
    // With no current row there is nothing to load, and the chooser stays disabled.
    if (!Controls::hasRow(DM->QVote)) return;
    const TQuery &q = DM->QVote;
    Label4->setText(q.field("pnt_dkn").asString() + "." + q.field("nama_gabung").asString());
    // "Y", "N" or "U" chooses its item; any other code leaves the chooser as it was.
    const QString code = q.field("status").asString();
    const QStringList items = Election::statusItems();
    for (int i = 0; i < items.size(); ++i)
        if (!code.isEmpty() && items[i].startsWith(code + ":")) ComboBox2->setCurrentIndex(i);
    ComboBox2->setEnabled(true);
    Button2->setEnabled(true);
}

// Reruns the current filter after a write, clears the chooser and recounts.
void TFValidasiKehadiranVote::afterChange() {
    ComboBox1Change();
    Label4->setText("Pnt./Dkn.");
    ComboBox2->setEnabled(false);
    Button2->setEnabled(false);
    refreshCounters();
}

void TFValidasiKehadiranVote::Button2Click() {
    if (!Controls::hasRow(DM->QVote)) return;
    // Stores the first character of the chosen status for the current row's nimp.
    Election::setAttendance(*DM, DM->QVote.field("nimp").asString(), ComboBox2->currentText().left(1));
    afterChange();
}

void TFValidasiKehadiranVote::Button3Click() {
    if (!Msg::confirm("Apakah anda yakin mau RESET DEFAULT ?")) return;
    Election::resetAttendance(*DM);
    afterChange();
}

// Label10 counts those who may vote (Y+U) and Label11 those who may be elected (Y). For example,
// y=20 and u=3 show "23 Orang" and "20 Orang".
void TFValidasiKehadiranVote::refreshCounters() {
    const Election::Counts c = Election::attendanceCounts(*DM);
    auto show = [](QLabel *l, int n) { l->setText(QString::number(n) + " Orang"); };
    show(Label7, c.y);
    show(Label8, c.n);
    show(Label9, c.u);
    show(Label10, c.y + c.u);
    show(Label11, c.y);
    show(Label12, c.total);
}

void TFValidasiKehadiranVote::SpeedButton1Click() {
    if (!Msg::confirm("Apakah anda yakin mau kunci (Locked) Data Absensi Kehadiran ini ?")) return;
    QString number;
    try {
        // lock returns the voting number, and an empty one means another election was still open.
        number = Election::lock(*DM, DM->QVote);
    } catch (const DbError &) {
        Msg::error("Kunci Data Absensi Kehadiran Voting GAGAl !");
        return;
    }
    if (number.isEmpty()) {
        Msg::error(kStillOpen);
        return;
    }
    Msg::info("Data Absensi Kehadiran No.Voting : " + number +
              " sudah di kunci (Locked). Data tidak dapat diubah. SELAMAT PEMILIHAN PHMJ. TUHAN YESUS MEMBERKATI");
    // After locking, the screen goes back to its starting state.
    FormActivate();
}
