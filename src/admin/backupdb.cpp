/*
 * The backup screen. The user types or picks a target in Edit1, which shows grey placeholder text
 * until it gains focus or a file is chosen. placeholder_ records whether that text is showing, so
 * it is never taken for a path. The Backup button checks the target's folder and runs backupTo
 * while a busy bar and cursor show, and FormActivate resets the screen after each attempt.
 */
#include "admin/backupdb.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "admin/backup.h"
#include "core/settings.h"
#include "ui/controls.h"
#include "ui/msg.h"

TFBackupDB *FBackupDB = nullptr;

const char *const TFBackupDB::kPlaceholder = "Lokasi Backup";
const char *const TFBackupDB::kNoFolder = "Direktori Lokasi Backup tidak ditemukan";
const char *const TFBackupDB::kDone = "Database Berhasil di backup";
const char *const TFBackupDB::kFailed = "Backup Database Gagal";

using Controls::button;
using Controls::named;

TFBackupDB::TFBackupDB(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FBackupDB"));
    setWindowTitle(QStringLiteral("Backup Database"));

    GroupBox1 = named(new QGroupBox(QStringLiteral(" Backup "), this), "GroupBox1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    // The screen's own eventFilter clears the placeholder when the field gains focus.
    Edit1->installEventFilter(this);
    SpeedButton1 = button("...", "SpeedButton1", GroupBox1);
    auto *row = new QHBoxLayout;
    row->addWidget(Edit1, 1);
    row->addWidget(SpeedButton1);
    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(new QLabel(QString::fromLatin1(kPlaceholder), GroupBox1));
    group->addLayout(row);

    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 0);  // busy: the dump's length is not known beforehand
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    SpeedButton6 = button("Backup", "SpeedButton6", this);
    SpeedButton2 = button("Close", "SpeedButton2", this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(SpeedButton6);
    buttons->addWidget(SpeedButton2);
    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addStretch();
    main->addLayout(buttons);
    resize(520, 170);

    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton6, &QPushButton::clicked, [this] { SpeedButton6Click(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { reject(); });
}

void TFBackupDB::showPlaceholder() {
    placeholder_ = true;
    Edit1->setText(QString::fromLatin1(kPlaceholder));
    Edit1->setProperty("placeholder", true);  // grey through the style sheet
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Text, Qt::gray);
    Edit1->setPalette(pal);
}

bool TFBackupDB::eventFilter(QObject *watched, QEvent *event) {
    // Only focus arriving while the placeholder shows clears the field, so typed text survives
    // later focus changes.
    if (watched == Edit1 && event->type() == QEvent::FocusIn && placeholder_) {
        placeholder_ = false;
        Edit1->clear();
        // An empty palette restores the default text colour that showPlaceholder had turned grey.
        Edit1->setPalette(QPalette());
        Edit1->setProperty("placeholder", false);
    }
    return TScreen::eventFilter(watched, event);
}

void TFBackupDB::FormActivate() {
    showPlaceholder();
    ProgressBar1->hide();
    SpeedButton6->setEnabled(true);
    SpeedButton6->setFocus();
}

void TFBackupDB::SpeedButton1Click() {
    const QString chosen = Msg::saveFile(QStringLiteral("Backup Database"), QStringLiteral("sql (*.sql)"),
                                         Backup::proposedName());
    // A cancelled dialog leaves the field, placeholder included, as it was.
    if (chosen.isEmpty()) return;
    placeholder_ = false;
    Edit1->setPalette(QPalette());
    Edit1->setText(chosen);
}

bool TFBackupDB::backupTo(const QString &target) {
    // The settings are loaded afresh for every backup.
    const Backup::Result r = Backup::run(Backup::Options::fromSettings(Settings::load()), target);
    if (r.ok) {
        Msg::info(QString::fromLatin1(kDone));
        return true;
    }
    // The tool's reason goes to the log; the box says what the person needs.
    if (!r.detail.isEmpty()) fprintf(stderr, "tirona: backup: %s\n", qPrintable(r.detail));
    Msg::error(QString::fromLatin1(kFailed));
    return false;
}

void TFBackupDB::SpeedButton6Click() {
    // The placeholder counts as an empty target.
    QString target = placeholder_ ? QString() : Edit1->text().trimmed();
    // A folder gets the proposed name inside it.
    if (!target.isEmpty() && QFileInfo(target).isDir())
        target = QDir(target).filePath(Backup::proposedName() + QStringLiteral(".sql"));
    // Example: an existing folder /home/x/bk becomes /home/x/bk/BackupTirona plus today's ddMMyy
    // and .sql. A path whose folder does not exist gets kNoFolder.
    if (target.isEmpty() || !QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        Msg::error(QString::fromLatin1(kNoFolder));
        // Resetting also puts the placeholder back, discarding the path that was typed.
        FormActivate();
        return;
    }
    ProgressBar1->show();
    SpeedButton6->setEnabled(false);
    SpeedButton2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The guard restores the cursor and re-enables Close however backupTo returns. The Backup
    // button and the bar are reset by FormActivate below.
    struct Restore {
        TFBackupDB *f;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            f->SpeedButton2->setEnabled(true);
        }
    } restore{this};
    backupTo(target);
    // Hides the bar, re-enables Backup and shows the placeholder again, so the field is emptied
    // after a success too.
    FormActivate();
}
