/*
 * Builds the password change screen for the user signed in on DM. FormActivate fills the read-only
 * username from DM->userName and clears both password fields. Button1Click runs from the Update
 * button or from Enter in the new-password field. It checks that the new password is not empty,
 * looks the user up in Q1, verifies the old password against the stored value and writes a hash of
 * the new one. The screen closes with accept only when that update touched a row.
 */
#include "admin/updatepswd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "core/credentials.h"
#include "core/dm.h"
#include "core/userrow.h"
#include "ui/msg.h"

TFUpdatePswd *FUpdatePswd = nullptr;

const char *const TFUpdatePswd::kChanged = "Password berhasil di-ubah";
const char *const TFUpdatePswd::kNoPassword = "Maaf...Password baru belum diisi!";
const char *const TFUpdatePswd::kNoUser = "Maaf...Username tidak ditemukan!";
const char *const TFUpdatePswd::kWrongCurrent = "Maaf...Password Lama anda salah!";

using Controls::button;
using Controls::named;

TFUpdatePswd::TFUpdatePswd(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FUpdatePswd"));
    setWindowTitle(QStringLiteral("Update Password"));

    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    // Read-only and out of the tab chain, so the name checked and updated is the one FormActivate
    // filled in.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit3 = named(new QLineEdit(this), "Edit3");
    Edit3->setEchoMode(QLineEdit::Password);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Label1 = named(new QLabel(QStringLiteral("(Max.8 Karakter)"), this), "Label1");
    CheckBox1 = named(new QCheckBox(QStringLiteral("Show Password"), this), "CheckBox1");
    Button1 = button("Update", "Button1", this);
    Button2 = button("Close", "Button2", this);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Username"), this), 0, 0);
    form->addWidget(Edit1, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Password Lama"), this), 1, 0);
    form->addWidget(Edit3, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    form->addWidget(Edit2, 2, 1);
    form->addWidget(Label1, 2, 2);
    form->addWidget(CheckBox1, 3, 1, 1, 2);
    form->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addStretch();
    main->addLayout(buttons);
    resize(420, 200);
    setTabOrder(Edit3, Edit2);
    setTabOrder(Edit2, CheckBox1);

    on(CheckBox1, &QCheckBox::toggled, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    // Enter in the old-password field only moves to the new one; Enter there submits.
    connect(Edit3, &QLineEdit::returnPressed, Edit2, qOverload<>(&QWidget::setFocus));
    on(Edit2, &QLineEdit::returnPressed, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { reject(); });
}

void TFUpdatePswd::FormActivate() {
    Edit1->setText(DM->userName);
    CheckBox1->setChecked(false);
    // setChecked(false) emits toggled only when the box was checked, so the echo mode is also set
    // directly. Each opening starts masked.
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3->clear();
    Edit2->clear();
    Edit3->setFocus();
}

void TFUpdatePswd::CheckBox1Click() {
    // Only the new password can be revealed; the old one stays masked.
    Edit2->setEchoMode(CheckBox1->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TFUpdatePswd::Button1Click() {
    const QString password = Edit2->text();
    if (password.isEmpty()) {
        Msg::error(QString::fromUtf8(kNoPassword));
        Edit2->setFocus();
        return;
    }
    const bool found = UserRow::find(DM->Q1, Edit1->text());
    // The stored value is read before Q1 is reused for the update below.
    const QString stored = found ? DM->Q1.field(QStringLiteral("pswd")).asString() : QString();
    if (!found) {
        Msg::error(QString::fromUtf8(kNoUser));
        return;
    }
    // On a mismatch only the old-password field is cleared, so the typed new password is kept for
    // the next try.
    if (!Credentials::matches(stored, Edit3->text())) {
        Msg::error(QString::fromUtf8(kWrongCurrent));
        Edit3->clear();
        Edit3->setFocus();
        return;
    }
    DM->Q1.clear();
    DM->Q1.add(QStringLiteral("update user set pswd=:ps"));
    DM->Q1.add(QStringLiteral("where username=:un"));
    // The result of Credentials::hash is stored in place of the typed text.
    DM->Q1.param(QStringLiteral("ps")).setText(Credentials::hash(password));
    DM->Q1.param(QStringLiteral("un")).setText(Edit1->text());
    DM->Q1.execute();
    // Every new hash differs from the stored one, so no row touched means no
    // such user (deleted during the session): that is not a success.
    if (DM->Q1.rowsAffected() == 0) {
        Msg::error(QString::fromUtf8(kNoUser));
        return;
    }
    Msg::info(QString::fromUtf8(kChanged));
    accept();
}
