#pragma once
#include <QByteArray>
#include <QLabel>
#include <QString>

class QLineEdit;
class QDateEdit;
class QComboBox;
class QWidget;
class Field;

// Field behaviours written once and applied to plain Qt controls.
namespace Fields {

// Name and place fields: letters turn to capitals as they are typed.
void capitalise(QLineEdit *edit);

// Amount fields: digits, space, backspace and Enter only; any other key
// answers "Maaf...Hanya bisa masukan angka!".
void amountOnly(QLineEdit *edit);
extern const char *const kDigitsOnlyMessage;

// Date fields: dd/MM/yyyy with a calendar, reset to today.
void dateField(QDateEdit *edit);
void resetDate(QDateEdit *edit);

// Choose-only drop-down with the given items; reset selects the first.
void chooseOnly(QComboBox *combo, const QStringList &items = {});
void resetCombo(QComboBox *combo);
// Selects `text` when it is an item (else the text stays as it was).
void selectText(QComboBox *combo, const QString &text);

// Puts a value into a control by its kind (line edit, label, combo, date edit,
// photo box), as the pickers and the record loaders do.
void assign(QWidget *target, const Field &value);

}  // namespace Fields

// The photo of a person or household: keeps the JPEG bytes as loaded and shows
// them scaled. Upload asks for a ".jpg" file; a file that is not a readable
// JPEG, or one larger than the database server accepts in a statement, is
// refused with a message and nothing changes (so a save never sends it).
class TPhotoBox : public QLabel {
    Q_OBJECT
public:
    explicit TPhotoBox(QWidget *parent = nullptr);
    void setBytes(const QByteArray &jpeg);
    const QByteArray &bytes() const { return bytes_; }
    bool isEmpty() const { return bytes_.isEmpty(); }
    // Asks for a file and loads it; false when cancelled or refused.
    bool upload();
    // Loads a JPEG file; false (with the message shown) when it is not one.
    bool loadFile(const QString &path);
    static bool isJpeg(const QByteArray &bytes);
    static const char *const kNotJpegMessage;
    static const char *const kTooLargeMessage;  // "%1": the largest size in KB

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void render();
    // The largest photo the server of this box's screen accepts; -1 when the
    // box is on no screen with a connection.
    qint64 largestAccepted() const;
    QByteArray bytes_;
    QPixmap pixmap_;
};
