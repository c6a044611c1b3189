/*
 * Runs a voting workstation. On activation it shows the open election's number and lists its
 * candidates on DM->Q5, filtered as a name is typed, then polls the open position every 20 s on a
 * separate query. "Pilih" stays enabled only while both an election and a position are shown, and
 * it casts one vote through Election::vote. After each vote the screen is activated again for the
 * next voter. The timer runs from activation until the dialog closes.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

TFPemilihanPHMJ::TFPemilihanPHMJ(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPemilihanPHMJ");
    QVBoxLayout *layout = Election::frame(this, "Pemilihan PHMJ", "Pemilihan PHMJ");

    Label6 = Election::value(this, "Label6");
    Label3 = Election::value(this, "Label3");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    auto *top = new QGridLayout;
    top->addWidget(new QLabel("No.Validasi :", this), 0, 0);
    top->addWidget(Label6, 0, 1);
    top->addWidget(new QLabel("Pemilihan :", this), 1, 0);
    top->addWidget(Label3, 1, 1);
    top->addWidget(new QLabel("Cari Nama Majelis", this), 2, 0);
    top->addWidget(Edit1, 2, 1);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // Q5 serves openElection first and then the candidate list, so the grid shows candidates or,
    // with no election, a closed query.
    DBGrid1->setSource(DM->Q5);
    DBGrid1->setColumns({{"nimp", "NIMP"}, {"pnt_dkn", "Pnt/Dkn"}, {"nama_gabung", "Nama"}});
    layout->addWidget(DBGrid1, 1);

    SpeedButton1 = Controls::button("Pilih", "SpeedButton1", this);
    SpeedButton2 = Controls::button("X", "SpeedButton2", this);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(SpeedButton1);
    commands->addWidget(SpeedButton2);
    layout->addLayout(commands);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // 20 000 ms, the position poll interval.
    Timer1->setInterval(20000);

    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    on(Edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    // reject ends in done, which stops the timer as well.
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFPemilihanPHMJ::setSearchable(bool on) {
    Edit1->setReadOnly(!on);
}

// The timer starts before the early return, so polling goes on with no election; Timer1Timer then
// keeps "Pilih" disabled because Label6 is empty.
void TFPemilihanPHMJ::FormActivate() {
    Label3->clear();
    Timer1->start();
    Label6->clear();
    Edit1->clear();
    SpeedButton1->setEnabled(false);
    Edit1->setFocus();
    Label6->setText(Election::openElection(DM->Q5));
    if (Label6->text().isEmpty()) {
        DM->Q5.close();
        setSearchable(false);
        return;
    }
    Election::showCandidates(DM->Q5, Label6->text(), {});
    DBGrid1->selectRow(0);
    setSearchable(true);
    // The next voter sees the open position at once, not only at the next poll.
    Timer1Timer();
}

// Reads on QTimerVote, not Q5, so the poll never replaces the candidates on the grid.
void TFPemilihanPHMJ::Timer1Timer() {
    const QString position = Election::openPosition(DM->QTimerVote);
    if (!position.isEmpty() && !Label6->text().isEmpty()) {
        Label3->setText(position);
        SpeedButton1->setEnabled(true);
        return;
    }
    Label3->clear();
    SpeedButton1->setEnabled(false);
    setSearchable(false);
}

void TFPemilihanPHMJ::Edit1Change() {
    if (Label6->text().isEmpty()) return;
    Election::showCandidates(DM->Q5, Label6->text(), Edit1->text());
    DBGrid1->selectRow(0);
}

void TFPemilihanPHMJ::SpeedButton1Click() {
    // Nothing happens without a shown position or a current candidate row.
    if (Label3->text().isEmpty() || !Controls::hasRow(DM->Q5)) return;
    if (!Msg::confirm("Apakah yakin dengan pilihan anda ?")) return;
    // The position is taken from the label as last polled; vote refuses it if it has changed since
    // then.
    const QString position = Label3->text();
    const QString nimp = DM->Q5.field("nimp").asString();
    const QString choice = DM->Q5.field("pnt_dkn").asString() + "." + DM->Q5.field("nama_gabung").asString();
    if (Election::vote(*DM, Label6->text(), position, nimp) == Election::Cast::Recorded) {
        Msg::info("Anda Memilih : " + choice + " sebagai " + position);
    } else {
        Msg::error("Maaf...Pemilihan " + position +
                   " sudah ditutup atau diganti. Suara anda tidak tersimpan, silahkan pilih kembali.");
    }
    // Runs after every vote, recorded or refused: the search is cleared, candidates are reloaded
    // and the position is polled again at once.
    FormActivate();
}

// Stops the polling whichever way the dialog closes.
void TFPemilihanPHMJ::done(int result) {
    Timer1->stop();
    TScreen::done(result);
}
