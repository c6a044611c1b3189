/*
 * Edits the congregation's name and address held in the single row of `gereja`. The constructor
 * lays out two line edits and two buttons, and wires them: Enter in the name moves to the address,
 * Enter in the address saves, and Close rejects. FormActivate reloads the stored row into the
 * edits and emits churchNameChanged. SpeedButton1Click inserts the row while the table is empty
 * and otherwise updates it, then forgets the cached report heading and calls activate().
 */
#include "register/gereja.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "report/pieces.h"
#include "ui/fields.h"
#include "ui/controls.h"
#include "ui/msg.h"

TFGereja *FGereja = nullptr;

const char *const TFGereja::kInserted = "Data Gereja sudah berhasil di-input";
const char *const TFGereja::kUpdated = "Data Gereja sudah berhasil di-update";

using Controls::button;

TFGereja::TFGereja(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FGereja"));
    setWindowTitle(QStringLiteral("Setup Gereja"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The name is capped at 100 characters and passed to Fields::capitalise; the address allows
    // 255 and gets no such treatment.
    Edit1->setMaxLength(100);
    Fields::capitalise(Edit1);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(255);
    SpeedButton1 = button("Setup", "SpeedButton1", this);
    SpeedButton2 = button("Close", "SpeedButton2", this);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Nama Gereja"), this), 0, 0);
    form->addWidget(Edit1, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Alamat"), this), 1, 0);
    form->addWidget(Edit2, 1, 1);
    form->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addStretch();
    main->addLayout(buttons);
    resize(520, 150);

    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(Edit1, &QLineEdit::returnPressed, [this] { Edit2->setFocus(); });
    on(Edit2, &QLineEdit::returnPressed, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { reject(); });
}

void TFGereja::FormActivate() {
    // Q1 is shared through DM, so it is cleared before each statement. With no stored row, both
    // edits are emptied and an empty name is emitted.
    DM->Q1.clear();
    DM->Q1.add(QStringLiteral("select * from gereja"));
    DM->Q1.open();
    if (DM->Q1.recordCount() == 0) {
        Edit1->clear();
        Edit2->clear();
        Edit1->setFocus();
        emit churchNameChanged(QString());
        return;
    }
    // Only the first record is loaded into the edits.
    DM->Q1.first();
    Edit1->setText(DM->Q1.field(QStringLiteral("nama_gereja")).asString());
    Edit2->setText(DM->Q1.field(QStringLiteral("alamat")).asString());
    Edit1->setFocus();
    Edit1->selectAll();
    emit churchNameChanged(Edit1->text());
}

void TFGereja::SpeedButton1Click() {
    DM->Q1.clear();
    DM->Q1.add(QStringLiteral("select * from gereja"));
    DM->Q1.open();
    // The record count chooses insert or update, so the first save creates the row and later saves
    // rewrite it. The update has no where clause and changes every row in the table.
    if (DM->Q1.recordCount() == 0) {
        DM->Q1.clear();
        DM->Q1.add(QStringLiteral("insert into gereja(nama_gereja,alamat)values(:ng,:al)"));
        DM->Q1.param(QStringLiteral("ng")).setText(Edit1->text());
        DM->Q1.param(QStringLiteral("al")).setText(Edit2->text());
        DM->Q1.execute();
        Msg::info(QString::fromUtf8(kInserted));
    } else {
        DM->Q1.clear();
        DM->Q1.add(QStringLiteral("update gereja set nama_gereja=:ng,alamat=:al"));
        DM->Q1.param(QStringLiteral("ng")).setText(Edit1->text());
        DM->Q1.param(QStringLiteral("al")).setText(Edit2->text());
        DM->Q1.execute();
        Msg::info(QString::fromUtf8(kUpdated));
    }
    Report::forgetHeading();  // the reports print the new name and address
    // Called only after the write, so anything activate() reads sees the newly stored name and
    // address.
    activate();
}
