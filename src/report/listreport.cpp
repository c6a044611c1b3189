#include "report/listreport.h"

#include "core/query.h"
#include "report/preview.h"

namespace Report {

List ListReport::definition(const QString &filterLine) const {
    List r(title, orientation, Stamp::Print, filtered);
    r.filter(filterLine);
    if (captionsUnderGroup) {
        // Captions belong to each group: the detail alone comes from the columns.
        r.detail().fields(columns, 0.2);
    } else {
        r.columns(columns);
    }
    if (!groupBy.isEmpty()) {
        Group &g = r.group(groupBy);
        if (groupHeader) groupHeader(g.header);
        if (captionsUnderGroup) {
            const double lh = Style().bold().lineHeight();
            const double y = g.header.staticHeight();
            g.header.rule(y + 0.3).captions(columns, y + 0.8).rule(y + lh + 1.3).height(y + lh + 1.8);
        }
        if (groupFooter) groupFooter(g.footer);
    }
    if (!countCaption.isEmpty()) r.count(countCaption);
    r.footer(pageNo);
    if (extra) extra(r);
    return r;
}

QString ListReport::filterLine(const FilterChoice &choice) const {
    if (sentence) return sentence(choice);
    return choice.sentence.isEmpty() ? noFilter : choice.sentence;
}

void ListReport::fill(TDM &dm, const FilterChoice &choice) const {
    prepare(dm, choice);
    (dm.*statement).open();
}

void ListReport::prepare(TDM &dm, const FilterChoice &choice) const {
    TQuery &q = dm.*statement;
    q.clear();
    for (const QString &l : selectFor ? selectFor(choice) : select) q.add(l);
    for (const QString &l : choice.lines) q.add(l);
    for (const QString &l : choice.order.isEmpty() ? order : choice.order) q.add(l);
    QVariantMap p = params;
    for (auto it = choice.params.begin(); it != choice.params.end(); ++it) p.insert(it.key(), it.value());
    // Fixed parameters that this choice's lines do not use stay unbound.
    const QStringList used = q.paramNames();
    for (auto it = p.begin(); it != p.end(); ++it)
        if (used.contains(it.key(), Qt::CaseInsensitive)) q.param(it.key()).setValue(it.value());
}

Document ListReport::layout(TDM &dm, const FilterChoice &choice) const {
    fill(dm, choice);
    return definition(filterLine(choice)).layout(&dm, Rows(dm.*statement));
}

// The preview shows the first page once its rows have arrived; the rest are
// read as the layout comes to them.
void ListReport::run(TScreen *screen, const FilterChoice &choice) const {
    TDM &dm = *screen->dm();
    const List def = definition(filterLine(choice));
    const Heading heading = def.headingFor(&dm);  // read before the rows hold the connection
    prepare(dm, choice);
    preview(screen, def.start(Rows((dm.*statement).openStream()), heading));
}

TFilterScreen *ListReport::createScreen(TDM *dm, QWidget *parent) const {
    auto *s = new TFilterScreen(dm, screen, caption, filters, parent);
    const ListReport self = *this;
    s->onPreview = [self](TFilterScreen *scr, const FilterChoice &c) { self.run(scr, c); };
    return s;
}

}  // namespace Report
