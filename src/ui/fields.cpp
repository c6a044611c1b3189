/*
 * Implements the field behaviours that screens apply to plain Qt controls, and the photo box.
 * Capitals come from a validator that rewrites the input. Amounts come from a key filter plus a
 * digits-and-spaces validator. Dates get a fixed display format and reset to today. assign chooses
 * the target by its runtime type and is the common path for loading stored values. The photo box
 * keeps the stored bytes and a decoded pixmap side by side; loadFile checks the server's size
 * limit, then that the data is a readable JPEG, before setBytes replaces both.
 */
#include "ui/fields.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QValidator>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/limits.h"
#include "core/query.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace {

class UpperValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is rewritten in place and always accepted, so pasted text is upper-cased too.
    State validate(QString &input, int &) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

class AmountFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override {
        // Only key presses are inspected; every other event passes through.
        if (ev->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(ev);
        const QString t = k->text();
        if (t.isEmpty()) return false;  // arrows, function keys, ...
        const QChar c = t.at(0);
        // Digits, space and the listed editing characters reach the edit untouched.
        if (c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('\b') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar(0x1b) || c == QChar(0x7f))
            return false;
        if (k->modifiers() & Qt::ControlModifier) return false;  // copy, cut, select all; paste is validated
        Msg::error(QString::fromUtf8(Fields::kDigitsOnlyMessage));
        // Returning true swallows the key, so the edit never receives it once the message has been
        // shown.
        return true;
    }
};

}  // namespace

namespace Fields {

const char *const kDigitsOnlyMessage = "Maaf...Hanya bisa masukan angka!";

void capitalise(QLineEdit *edit) { edit->setValidator(new UpperValidator(edit)); }

void amountOnly(QLineEdit *edit) {
    edit->installEventFilter(new AmountFilter(edit));
    // The key filter does not see pasted text, so the validator rejects anything other than digits
    // and spaces.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), edit));
}

void dateField(QDateEdit *edit) {
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    // The lowest allowed date is the zero date, so a stored zero date can be shown without being
    // clamped.
    edit->setMinimumDate(Fmt::zeroDate());
    resetDate(edit);
}

void resetDate(QDateEdit *edit) { edit->setDate(Clock::today()); }

void chooseOnly(QComboBox *combo, const QStringList &items) {
    combo->setEditable(false);
    // Empty items keep the combo's existing list and only make it choose-only.
    if (!items.isEmpty()) {
        combo->clear();
        combo->addItems(items);
    }
}

// An empty combo gets -1, meaning no selection, instead of an out-of-range index.
void resetCombo(QComboBox *combo) { combo->setCurrentIndex(combo->count() > 0 ? 0 : -1); }

void selectText(QComboBox *combo, const QString &text) {
    const int i = combo->findText(text);
    if (i >= 0) combo->setCurrentIndex(i);
    else if (combo->isEditable()) combo->setEditText(text);
}

void assign(QWidget *target, const Field &value) {
    // TPhotoBox derives from QLabel, so it must be tested before the QLabel branch or a photo
    // would be set as text. A control of any other type is left unchanged.
    if (auto *photo = qobject_cast<TPhotoBox *>(target)) photo->setBytes(value.asBytes());
    else if (auto *edit = qobject_cast<QLineEdit *>(target)) edit->setText(value.asString());
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(target)) memo->setPlainText(value.asString());
    else if (auto *date = qobject_cast<QDateEdit *>(target)) date->setDate(value.asDate());
    else if (auto *combo = qobject_cast<QComboBox *>(target)) selectText(combo, value.asString());
    else if (auto *label = qobject_cast<QLabel *>(target)) {
        label->setTextFormat(Qt::PlainText);  // a stored text is never markup
        label->setText(value.asString());
    }
}

}  // namespace Fields

// ---- TPhotoBox -----------------------------------------------------------

const char *const TPhotoBox::kNotJpegMessage = "Maaf...File bukan gambar JPEG yang dapat dibaca!";
const char *const TPhotoBox::kTooLargeMessage = "Maaf...Ukuran foto terlalu besar! Maksimal %1 KB.";

TPhotoBox::TPhotoBox(QWidget *parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(96, 120);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool TPhotoBox::isJpeg(const QByteArray &bytes) {
    // Anything shorter than four bytes, or not starting with the JPEG start-of-image marker, is
    // refused before decoding.
    if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8) return false;
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "jpeg");
    // The whole image is decoded, so a file with a valid header but a damaged body is refused as
    // well.
    return reader.canRead() && !reader.read().isNull();
}

void TPhotoBox::setBytes(const QByteArray &jpeg) {
    bytes_ = jpeg;
    pixmap_ = QPixmap();
    // Empty bytes leave the pixmap null, and render then clears the display.
    if (!jpeg.isEmpty()) pixmap_.loadFromData(jpeg);
    render();
}

qint64 TPhotoBox::largestAccepted() const {
    // The limit comes from the nearest ancestor that is a TScreen; a box outside any screen gets
    // -1.
    for (QObject *o = parent(); o; o = o->parent())
        if (auto *screen = qobject_cast<TScreen *>(o))
            return screen->dm() && screen->dm()->ZConnection1.connected()
                       ? ServerLimits::largestValue(*screen->dm())
                       : -1;
    return -1;
}

bool TPhotoBox::loadFile(const QString &path) {
    QFile f(path);
    // Asked before the file is read: a file too large for the server is
    // refused without being loaded or sent.
    const qint64 largest = largestAccepted();
    // -1 skips the size check. With a limit of 1048576 bytes, a larger file is refused and the
    // message reads 1024 KB.
    if (largest >= 0 && f.size() > largest) {
        Msg::error(QString::fromUtf8(kTooLargeMessage).arg(largest / 1024));
        return false;
    }
    QByteArray data;
    // A file that cannot be opened leaves the data empty, which isJpeg rejects with the not-JPEG
    // message.
    if (f.open(QIODevice::ReadOnly)) data = f.readAll();
    if (!isJpeg(data)) {
        Msg::error(QString::fromUtf8(kNotJpegMessage));
        return false;
    }
    setBytes(data);
    return true;
}

bool TPhotoBox::upload() {
    const QString path = Msg::openFile(QStringLiteral("Upload"), QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (path.isEmpty()) return false;
    return loadFile(path);
}

void TPhotoBox::resizeEvent(QResizeEvent *e) {
    // Each resize scales again from the stored pixmap, so quality never degrades through repeated
    // scaling.
    QLabel::resizeEvent(e);
    render();
}

void TPhotoBox::render() {
    if (pixmap_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // The pixmap is scaled to the area inside the frame, with its aspect ratio kept.
    setPixmap(pixmap_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
