/*
 * Builds the dashboard's membership charts from the count tables jumlah_jemaat and jumlah_kk,
 * always filtering on the status "Hidup". TSectorChart wraps one bar chart whose fill() only
 * appends bars and categories, so each caller must clear() before filling. TCharts owns a pie and
 * two TSectorCharts. refresh() reads the group and sector counts through QTimer2, then the chosen
 * chart through QTimer3 when the combo holds one of the seven chosenCharts() items.
 * ComboBox1Change() and activate() call refresh() first, then decide which right-hand view is
 * visible; the combo's item texts are the keys that pick the chart.
 */
#include "session/charts.h"

#include <map>
#include <optional>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "core/dm.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace {

const QString kHidup = QStringLiteral("Hidup");
// This text is the first combo item. Choosing it shows the "On Production" message and falls back
// to kSekPel.
const QString kRefused = QStringLiteral("Ibadah Hari Raya Gerejawi");
const QString kSekPel = QStringLiteral("Jumlah Jemaat SekPel");
const QString kKK = QStringLiteral("Jumlah KK Sekpel");

// The items after "Jumlah Jemaat SekPel": the group each one counts (empty for
// households) and the chosen chart's title.
struct Choice {
    QString item;
    QString pelkat;
    QString title;
};

// The seven entries follow kRefused and kSekPel in choices(), in this order. Only the kKK entry
// has an empty pelkat, and refresh() uses that emptiness to choose its household query.
const QList<Choice> &chosenCharts() {
    static const QList<Choice> list = {
        {QStringLiteral("Jumlah Jemaat Pelkat PA"), QStringLiteral("PA"),
         QStringLiteral("Jumlah Jemaat PelKat PA Per SekPel")},
        {QStringLiteral("Jumlah Jemaat Pelkat PT"), QStringLiteral("PT"),
         QStringLiteral("Jumlah Jemaat PelKat PT Per SekPel")},
        {QStringLiteral("Jumlah Jemaat Pelkat GP"), QStringLiteral("GP"),
         QStringLiteral("Jumlah Jemaat PelKat GP Per SekPel")},
        {QStringLiteral("Jumlah Jemaat Pelkat PKP"), QStringLiteral("PKP"),
         QStringLiteral("Jumlah Jemaat PelKat PKP Per SekPel")},
        {QStringLiteral("Jumlah Jemaat Pelkat PKB"), QStringLiteral("PKB"),
         QStringLiteral("Jumlah Jemaat PelKat PKB Per SekPel")},
        {QStringLiteral("Jumlah Jemaat Pelkat PKLU"), QStringLiteral("PKLU"),
         QStringLiteral("Jumlah Jemaat PelKat PKLU Per SekPel")},
        {kKK, QString(), QStringLiteral("Jumlah Kepala Keluarga Per SekPel")},
    };
    return list;
}

// Looks up by exact item text. Items that are not in the list, such as kSekPel, return null.
const Choice *chosenChart(const QString &item) {
    for (const Choice &c : chosenCharts())
        if (c.item == item) return &c;
    return nullptr;
}

QChartView *newView(QWidget *parent, const QString &objectName, QChart *chart) {
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    // The view takes ownership of the chart.
    auto *view = new QChartView(chart, parent);
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 240);
    return view;
}

QLabel *note(QWidget *parent, const QString &objectName) {
    // Both status notes carry the same text.
    auto *l = new QLabel(QStringLiteral("*Status : Hidup"), parent);
    l->setObjectName(objectName);
    return l;
}

}  // namespace

// ---- TSectorChart --------------------------------------------------------

TSectorChart::TSectorChart(QWidget *parent, const QString &objectName, const QString &title) {
    // The series, set and axes are wired once here. Later refreshes only clear and refill the set
    // and the category axis.
    auto *chart = new QChart;
    chart->setTitle(title);
    series = new QBarSeries;
    series->setName(QStringLiteral("Sektor"));
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    set = new QBarSet(QStringLiteral("Sektor"));
    set->setLabelColor(Qt::black);
    series->append(set);
    chart->addSeries(series);
    axisX = new QBarCategoryAxis;
    axisX->setTitleText(QStringLiteral("Sektor Pelayanan"));
    axisY = new QValueAxis;
    axisY->setTitleText(QStringLiteral("Jumlah Jemaat"));
    axisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    chart->legend()->setAlignment(Qt::AlignRight);
    view = newView(parent, objectName, chart);
    // Starts empty, with a y range of 0 to 10.
    clear();
}

void TSectorChart::clear() {
    set->remove(0, set->count());
    axisX->clear();
    axisY->setRange(0, 10);
}

// Rows are read by position. A jml that does not parse as a number becomes 0.
void TSectorChart::fill(const TQuery &q) {
    QStringList labels;
    QList<double> values;
    for (int row = 0; row < q.recordCount(); ++row) {
        labels << q.value(row, QStringLiteral("sekpel")).asString();
        values << q.value(row, QStringLiteral("jml")).asString().toDouble();
    }
    fill(labels, values);
}

void TSectorChart::fill(const QStringList &given, const QList<double> &values) {
    QStringList labels;
    double top = 0;
    for (int i = 0; i < given.size(); ++i) {
        // A category must be a non-empty text: a member without a sector shows as "-".
        labels << (given[i].isEmpty() ? QStringLiteral("-") : given[i]);
        // values.value(i) gives 0 when values is shorter than given, so a missing count draws an
        // empty bar rather than failing.
        top = std::max(top, values.value(i));
    }
    axisX->append(labels);
    set->append(values);
    // Room above the highest bar for its value.
    axisY->setRange(0, std::max(10.0, std::ceil(top * 1.15)));
    // For example, a highest bar of 40 gives ceil(46.0) = 46 before the axis rounds it to a nice
    // step. A highest bar of 5 still gives the floor of 10.
    axisY->applyNiceNumbers();
}

// ---- TCharts -------------------------------------------------------------

const QStringList &TCharts::choices() {
    // Built once, on the first call.
    static const QStringList items = [] {
        QStringList l = {kRefused, kSekPel};
        for (const Choice &c : chosenCharts()) l << c.item;
        return l;
    }();
    return items;
}

TCharts::TCharts(TDM *dm, QWidget *parent)
    : QWidget(parent),
      Sector7(this, QStringLiteral("Chart7"), QStringLiteral("Jumlah Jemaat Berdasarkan Sektor Pelayanan")),
      Sector2(this, QStringLiteral("Chart2"), QString()),
      DM(dm) {
    setObjectName(QStringLiteral("Charts"));
    Chart7 = Sector7.view;
    Chart2 = Sector2.view;

    auto *pie = new QChart;
    pie->setTitle(QStringLiteral("Jumlah Jemaat Berdasarkan Pelayanan Kategorial"));
    Series1 = new QPieSeries;
    Series1->setName(QStringLiteral("Pelkat"));
    pie->addSeries(Series1);
    pie->legend()->setAlignment(Qt::AlignRight);
    Chart1 = newView(this, QStringLiteral("Chart1"), pie);

    LabelStatus1 = note(this, QStringLiteral("LabelStatus1"));
    LabelStatus2 = note(this, QStringLiteral("LabelStatus2"));
    LabelViewChart = new QLabel(QStringLiteral("View Chart :"), this);
    LabelViewChart->setObjectName(QStringLiteral("LabelViewChart"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(choices());
    // Index 1 is kSekPel, matching Chart7, which starts out shown.
    ComboBox1->setCurrentIndex(1);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LabelViewChart->setBuddy(ComboBox1);
    // `activated` is the user's choice only: setting the choice from the
    // program does not run the choice handling.
    connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { ComboBox1Change(); }); });

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Strip = new QHBoxLayout;
    Strip->addWidget(LabelStatus1);
    Strip->addStretch(1);
    // The two stretches sit at layout indexes 1 and 2. placeInStrip() inserts between them, so the
    // church name stays centred between the first note and the choice.
    Strip->addStretch(1);
    Strip->addWidget(LabelViewChart);
    Strip->addWidget(ComboBox1);
    Strip->addSpacing(16);
    Strip->addWidget(LabelStatus2);
    root->addLayout(Strip);

    auto *charts = new QHBoxLayout;
    charts->addWidget(Chart1, 1);
    charts->addWidget(Chart7, 1);
    charts->addWidget(Chart2, 1);
    root->addLayout(charts, 1);
    // Only one of Chart7 and Chart2 is visible at a time.
    Chart2->hide();
}

// Index 2 falls after LabelStatus1 at 0 and the first stretch at 1.
void TCharts::placeInStrip(QWidget *w) {
    // After the first note and its stretch.
    Strip->insertWidget(2, w);
}

void TCharts::refresh() {
    // 1. and 2. Living members per group, in the groups' display order, and
    // per sector: one read of the counts kept with the register (jumlah_jemaat,
    // a row per status, sector, group, sex and confirmation), summed per sector
    // and group as a count over the register would give them.
    Series1->clear();
    Sector7.clear();
    // QTimer2 is a shared query on the data module, so its previous statement and rows are
    // discarded here.
    TQuery &q = DM->QTimer2;
    q.clear();
    // np counts only rows that have a group, and ns only rows that have a sector. A single pass
    // therefore feeds both the pie and the bars.
    q.add(QStringLiteral("select c.sekpel,u.id,u.pelkat,cast(sum(if(c.pelkat is null,0,c.jml)) as signed) as np,"
                         "cast(sum(if(c.sekpel is null,0,c.jml)) as signed) as ns"));
    q.add(QStringLiteral("from jumlah_jemaat c left join urutan_pelkat u on u.pelkat=c.pelkat"));
    q.add(QStringLiteral("where c.sts_hidup=:sh"));
    q.add(QStringLiteral("group by c.sekpel,u.id,u.pelkat"));
    // Groupings whose total is zero are dropped, so empty sectors and groups produce no rows.
    q.add(QStringLiteral("having sum(c.jml)>0"));
    q.param(QStringLiteral("sh")).setText(kHidup);
    q.open();
    struct Group {
        QString label;
        double n = 0;
    };
    std::map<qint64, Group> groups;                  // by the group's display order
    std::map<std::optional<qint64>, double> sectors;  // no sector first, as the server sorts it
    for (q.first(); !q.eof(); q.next()) {
        const Field sector = q.field(QStringLiteral("sekpel"));
        // Rows with a null sector are kept under nullopt, which std::optional orders before every
        // value.
        const std::optional<qint64> key = sector.isNull() ? std::nullopt : std::optional<qint64>(sector.asInteger());
        sectors[key] += q.field(QStringLiteral("ns")).asString().toDouble();
        // Groups without an urutan_pelkat entry have no id and are left out of the pie. For
        // example, rows (sector 1, id 2 PA, 5), (1, 3 PT, 3) and (2, 2 PA, 4) give the slices "PA:
        // 9" then "PT: 3", and the bars 8 and 4.
        if (const Field id = q.field(QStringLiteral("id")); !id.isNull()) {
            Group &g = groups[id.asInteger()];
            g.label = q.field(QStringLiteral("pelkat")).asString();
            g.n += q.field(QStringLiteral("np")).asString().toDouble();
        }
    }
    for (const auto &[id, g] : groups) {
        // Chart labels read markup; a stored text is shown as it stands.
        QPieSlice *slice = Series1->append(QStringLiteral("%1: %2").arg(g.label.toHtmlEscaped()).arg(qint64(g.n)), g.n);
        slice->setLabelVisible(true);
    }
    QStringList sectorLabels;
    QList<double> sectorCounts;
    for (const auto &[sector, n] : sectors) {
        // The empty label of the no-sector bar is turned into "-" by fill().
        sectorLabels << (sector ? QString::number(*sector) : QString());
        sectorCounts << n;
    }
    Sector7.fill(sectorLabels, sectorCounts);

    // 3. The chosen chart, for the last seven items.
    const Choice *chosen = chosenChart(ComboBox1->currentText());
    // For kRefused or kSekPel, Chart2 keeps whatever it showed before.
    if (!chosen) return;
    Sector2.clear();
    DM->QTimer3.clear();
    // The group branch binds both :sh and :pe. The household branch binds only :sh, which is set
    // after the if for both.
    if (!chosen->pelkat.isEmpty()) {
        DM->QTimer3.add(
            QStringLiteral("select c.sekpel,u.id,u.pelkat,cast(sum(c.jml) as signed) as jml from urutan_pelkat u left "
                           "join jumlah_jemaat c on u.pelkat=c.pelkat"));
        DM->QTimer3.add(QStringLiteral("where c.sts_hidup=:sh and c.pelkat=:pe"));
        DM->QTimer3.add(QStringLiteral("group by c.sekpel,u.pelkat"));
        DM->QTimer3.add(QStringLiteral("having sum(c.jml)>0"));
        DM->QTimer3.add(QStringLiteral("order by c.sekpel,u.id"));
        DM->QTimer3.param(QStringLiteral("pe")).setText(chosen->pelkat);
    } else {
        // Households per sector, from the counts kept with header_kk.
        DM->QTimer3.add(QStringLiteral("select k.sekpel,cast(sum(if(k.sekpel is null,0,k.jml)) as signed) as jml "
                                       "from jumlah_kk k"));
        DM->QTimer3.add(QStringLiteral("where k.sts_hidup=:sh"));
        DM->QTimer3.add(QStringLiteral("group by k.sekpel"));
        DM->QTimer3.add(QStringLiteral("having sum(k.jml)>0"));
        DM->QTimer3.add(QStringLiteral("order by k.sekpel"));
    }
    DM->QTimer3.param(QStringLiteral("sh")).setText(kHidup);
    DM->QTimer3.open();
    Sector2.fill(DM->QTimer3);
}

// refresh() runs before the choice is examined, so even kRefused first triggers a full reload.
void TCharts::ComboBox1Change() {
    refresh();
    const QString item = ComboBox1->currentText();
    if (item == kRefused) {
        Msg::error(QStringLiteral("On Production...!"));
        // setCurrentIndex does not emit activated. The recursive call therefore does the
        // fallback's work, refreshing again and showing Chart7.
        ComboBox1->setCurrentIndex(choices().indexOf(kSekPel));
        ComboBox1Change();
        return;
    }
    if (const Choice *chosen = chosenChart(item)) {
        Chart2->chart()->setTitle(chosen->title);
        Chart7->hide();
        Chart2->show();
        return;
    }
    Chart2->hide();
    Chart7->show();
}

// Leaves the combo on kSekPel whatever was chosen before, matching the Chart7 view it shows.
void TCharts::activate() {
    refresh();
    Chart2->hide();
    Chart7->show();
    ComboBox1->setCurrentIndex(choices().indexOf(kSekPel));
}
