/*
 * Converts each number field's trimmed text into values under its column, as long long when whole
 * and as double otherwise. The first text that fails to parse, empty text included, shows an
 * error, takes focus and returns false, and the values read before it stay in the map.
 */
#include "worship/amounts.h"

#include <QLineEdit>

#include "ui/msg.h"

namespace Worship {

bool readNumbers(const QList<NumberField> &fields, QVariantMap &values) {
    for (const NumberField &n : fields) {
        if (!n.edit) continue;
        const QString text = n.edit->text().trimmed();
        bool ok = false;
        const QVariant v = n.whole ? QVariant(text.toLongLong(&ok)) : QVariant(text.toDouble(&ok));
        if (!ok) {
            Msg::error(QStringLiteral("Maaf...\"%1\" harus diisi dengan angka!").arg(n.caption));
            n.edit->setFocus();
            return false;
        }
        values.insert(n.column, v);
    }
    return true;
}

}  // namespace Worship
