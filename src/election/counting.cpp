/*
 * Two election screens. The monitoring screen shows the open election's number, opens a chosen
 * position for voting and refreshes turnout and the open position on a 500 ms timer. The counting
 * screen tallies the open position's votes into DM->Q5, submits the selected row as the winner, or
 * closes e-voting. Its 1 s timer enables the commands only while a position is shown. Both screens
 * start their timers in FormActivate only when an election is open, and stop them in done().
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "election/look.h"
#include "election/screens.h"
#include "election/store.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;

namespace {
// The timer is created stopped; callers start it.
QTimer *timer(QObject *parent, int ms) {
    auto *t = new QTimer(parent);
    t->setObjectName("Timer1");
    t->setInterval(ms);
    return t;
}
}  // namespace

// --- monitoring ---

TFMonitoringPHMJ::TFMonitoringPHMJ(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FMonitoringPHMJ");
    QVBoxLayout *layout = Election::frame(this, "Monitoring Pemilihan PHMJ", "Monitoring Pemilihan PHMJ");

    Label6 = Election::value(this, "Label6");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Election::positions());
    Button1 = Controls::button("OK", "Button1", this);
    Label19 = Election::value(this, "Label19");
    Label17 = Election::value(this, "Label17");
    Label20 = Election::value(this, "Label20");
    Label21 = Election::value(this, "Label21");
    Label22 = Election::value(this, "Label22");
    Label23 = Election::value(this, "Label23");

    auto *choose = new QHBoxLayout;
    choose->addWidget(ComboBox1, 1);
    choose->addWidget(Button1);
    auto *grid = new QGridLayout;
    int r = 0;
    auto row = [&](const char *caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(w, r++, 1);
    };
    row("No.Validasi :", Label6);
    grid->addWidget(new QLabel("Pemilihan Jabatan", this), r, 0);
    grid->addLayout(choose, r++, 1);
    row("Pemilihan :", Label19);
    row("Progress Pemilihan :", Label17);
    row("Jumlah Pemilih", Label20);
    row("Jumlah Dipilih", Label21);
    row("Jumlah Tidak Masuk", Label22);
    row("Jumlah 2 Periode", Label23);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    Button2 = Controls::button("Close", "Button2", this);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(Button2);
    layout->addLayout(commands);

    Timer1 = timer(this, 500);
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMonitoringPHMJ::FormActivate() {
    // The number is empty when no election is open, and then the position chooser and OK stay
    // disabled.
    Label6->setText(Election::openElection(DM->Q5));
    ComboBox1->setCurrentIndex(0);
    const bool open = !Label6->text().isEmpty();
    ComboBox1->setEnabled(open);
    Button1->setEnabled(open);
    if (open) {
        Timer1->start();
        // One refresh at once, so the figures do not wait for the first tick.
        Timer1Timer();
        return;
    }
    Timer1->stop();
    // With no election open, the timer stops and the figures are cleared.
    for (QLabel *l : {Label20, Label21, Label22, Label23, Label19}) l->clear();
    Label17->setText("0 %");
}

void TFMonitoringPHMJ::Timer1Timer() {
    // Label19 is read before it is refreshed at the end, so turnout is counted for the position
    // shown before this tick.
    const Election::Turnout t = Election::turnout(*DM, Label6->text(), Label19->text());
    Label20->setText(QString::number(t.members.voters()));
    Label17->setText(Election::progress(t.votes, t.members.voters()));
    Label21->setText(QString::number(t.members.y));
    Label22->setText(QString::number(t.members.n));
    Label23->setText(QString::number(t.members.u));
    Label19->setText(Election::openPosition(DM->QMonitoring));
}

void TFMonitoringPHMJ::Button1Click() {
    // The success message follows whatever openForVoting does; no result is checked.
    Election::openForVoting(*DM, ComboBox1->currentText());
    Msg::plain("Berhasil");
}

void TFMonitoringPHMJ::done(int result) {
    // The timer is stopped before closing, so no tick queries the database after the dialog is
    // gone.
    Timer1->stop();
    TScreen::done(result);
}

// --- counting ---

TFPenghitunganPHMJ::TFPenghitunganPHMJ(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPenghitunganPHMJ");
    QVBoxLayout *layout =
        Election::frame(this, "Penghitungan Suara Pemilihan PHMJ", "Penghitungan Suara Pemilihan PHMJ");

    Label6 = Election::value(this, "Label6");
    Label3 = Election::value(this, "Label3");
    auto *top = new QGridLayout;
    top->addWidget(new QLabel("No.Validasi :", this), 0, 0);
    top->addWidget(Label6, 0, 1);
    top->addWidget(new QLabel("Hasil Pemilihan :", this), 1, 0);
    top->addWidget(Label3, 1, 1);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setSource(DM->Q5);
    DBGrid1->setColumns({{"nimp", "NIMP"}, {"pnt_dkn", "Pnt/Dkn"}, {"nama_gabung", "Nama"}, {"jml", "Qty"}});
    layout->addWidget(DBGrid1, 1);

    SpeedButton1 = Controls::button("Hitung!", "SpeedButton1", this);
    SpeedButton3 = Controls::button("Submit", "SpeedButton3", this);
    SpeedButton4 = Controls::button("Tutup E-Voting", "SpeedButton4", this);
    SpeedButton2 = Controls::button("Close", "SpeedButton2", this);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4}) commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(SpeedButton2);
    layout->addLayout(commands);

    Timer1 = timer(this, 1000);
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton3, &QPushButton::clicked, [this] { SpeedButton3Click(); });
    on(SpeedButton4, &QPushButton::clicked, [this] { SpeedButton4Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

// Forgetting talliedFor_ and shown_ makes Submit refuse until "Hitung!" runs again.
void TFPenghitunganPHMJ::emptyTally() {
    DM->Q5.close();
    talliedFor_.clear();
    shown_.clear();
}

void TFPenghitunganPHMJ::FormActivate() {
    emptyTally();
    // Label3 is set only here, so a position opened later is seen only when the screen is
    // activated again.
    Label6->setText(Election::openElection(DM->QMonitoring));
    Label3->clear();
    if (!Label6->text().isEmpty()) {
        Label3->setText(Election::openPosition(DM->QMonitoring));
        Timer1->start();
        Timer1Timer();
        return;
    }
    Timer1->stop();
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4}) b->setEnabled(false);
}

void TFPenghitunganPHMJ::Timer1Timer() {
    const bool open = !Label3->text().isEmpty();
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4}) b->setEnabled(open);
    // Once no position is shown, any earlier tally is dropped.
    if (!open) emptyTally();
}

void TFPenghitunganPHMJ::SpeedButton1Click() {
    Election::tally(DM->Q5, Label6->text(), Label3->text());
    DBGrid1->selectRow(0);
    // Records which election and position the tally belongs to, for example number N and position
    // P as "N/P", so Submit can check it still matches.
    talliedFor_ = Label6->text() + "/" + Label3->text();
    // The tally as shown is kept and passed to submit, which compares it with the current votes.
    shown_ = Election::tallied(DM->Q5);
}

void TFPenghitunganPHMJ::SpeedButton3Click() {
    // The winner is chosen from this screen's own count of the open position.
    if (talliedFor_ != Label6->text() + "/" + Label3->text() || !Controls::hasRow(DM->Q5)) {
        Msg::error("Maaf...Hitung suara " + Label3->text() + " terlebih dahulu (\"Hitung!\"), lalu pilih pemenangnya.");
        return;
    }
    if (!Msg::confirm("Apakah anda yakin mau SUBMIT hasil penghitungan suara " + Label3->text() + " ?")) return;
    // The winner is the nimp of the grid's current row in Q5.
    switch (Election::submit(*DM, Label6->text(), Label3->text(), DM->Q5.field("nimp").asString(), shown_)) {
    case Election::Submit::Recorded:
        Msg::plain("Berhasil");
        accept();
        return;
    case Election::Submit::PositionChanged:
        Msg::error("Maaf...Pemilihan " + Label3->text() +
                   " sudah tidak dibuka lagi. Hasil penghitungan suara tidak disimpan.");
        FormActivate();
        return;
    case Election::Submit::TallyChanged:
        Msg::error("Maaf...Ada suara baru sejak penghitungan. Silahkan periksa hasil penghitungan suara " +
                   Label3->text() + " yang baru, lalu SUBMIT kembali.");
        // Counts again at once, so the operator sees the new votes before submitting again.
        SpeedButton1Click();
        return;
    }
}

void TFPenghitunganPHMJ::SpeedButton4Click() {
    if (!Msg::confirm("Apakah anda yakin mau tutup e-voting ?")) return;
    Election::close(*DM, Label6->text());
    Msg::info("E-Voting sudah DITUTUP");
    FormActivate();
    emptyTally();
}

void TFPenghitunganPHMJ::done(int result) {
    // Same as on monitoring: the timer must stop before the dialog closes.
    Timer1->stop();
    TScreen::done(result);
}
