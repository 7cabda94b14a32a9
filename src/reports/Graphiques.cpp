/*
 * The chart window's body. The constructor builds a fixed-size dialog holding a chart view and two
 * buttons. Form_Load reads the statistics window's period, chart type and chosen value, picks a
 * filler by the global open mode, and then calls dessine. The fillers traceJour and traceValeurs
 * clear and refill three parallel lists: labels, amounts as text and amounts as numbers. dessine,
 * the export and the header's accessors all read those lists. Modes 6 and 7 call AnalyseCATaille
 * instead, which writes a file and fills none of the lists.
 */
#include "reports/Graphiques.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "reports/Statistiques.h"
#include "core/FCT.h"
#include "core/SaisieNombre.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

// Puts a progress text in the main window's panel while a chart is being filled.
void etat(const QString& texte)
{
    principale().message(texte, true);
}

}  // namespace

Graphiques::Graphiques(statistiques* Source, QWidget* parent) : Form(parent), m_source(Source)
{
    setObjectName(QStringLiteral("Graphiques"));
    setWindowTitle(TexteNumero(920));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(9165 / 15, 6225 / 15);

    // The chart holds a single unnamed series, so its legend is hidden.
    m_chart = new QChart;
    m_chart->legend()->hide();
    Graph1 = new QChartView(m_chart, this);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setRenderHint(QPainter::Antialiasing);
    Graph1->setFixedSize(8835 / 15, 5235 / 15);
    Command2 = new QPushButton(TexteNumero(262), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Quitter = new QPushButton(TexteNumero(22), this);
    Quitter->setObjectName(QStringLiteral("Quitter"));

    auto* tout = new QVBoxLayout(this);
    tout->addWidget(Graph1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Command2);
    boutons->addWidget(Quitter);
    tout->addLayout(boutons);

    connect(Command2, &QPushButton::clicked, this, &Graphiques::Command2_Click);
    connect(Quitter, &QPushButton::clicked, this, &Graphiques::Quitter_Click);
    // Escape, whether pressed in the chart or on Quitter, closes the window through
    // Graph1_KeyDown.
    routeKeys(Graph1, [this](int& KeyCode, int Shift) { Graph1_KeyDown(KeyCode, Shift); });
    routeKeys(Quitter, [this](int& KeyCode, int Shift) { Quitter_KeyDown(KeyCode, Shift); });
}

void Graphiques::Form_Load()
{
    // The button texts are set again at load, and Quitter gets text 329 in place of the 22 set by
    // the constructor.
    Command2->setText(TexteNumero(262));
    Quitter->setText(TexteNumero(329));
    // Without a statistics window there is nothing to read, so the chart stays empty.
    if (!m_source)
        return;

    double BorneDebut = 0, BorneFin = 0;
    // The period as the statistics window reads it, whichever end was typed first.
    if (!m_source->LitPeriode(BorneDebut, BorneFin))
        return;
    // The chart type chosen in the list ("3 - 2D Bar"), or its number typed.
    const QComboBox* types = m_source->Combo2;
    // An entry found in the list gives its position plus one as the type, so the third entry gives
    // 3. Text that is not in the list is read as a number, and if that fails the load stops before
    // anything is drawn.
    const int choisi = types->findText(types->currentText(), Qt::MatchExactly);
    const std::optional<double> type =
        choisi >= 0 ? std::optional<double>(choisi + 1) : ControleNombre(types->lineEdit(), std::nullopt);
    if (!type)
        return;
    // Only TypeGraphique reads m_type; dessine draws plain bars for every type.
    m_type = int(*type);

    // The global open mode picks the statistic, from 1 to 7.
    const int16_t numero = glb().GlbModeOuverture;
    const QString choix = m_source->Combo1->currentText();
    // With a single value chosen, the chart shows one bar per day for that value. Modes 6, 7 and
    // any other mode fill nothing here, yet dessine still runs and clears the chart.
    if (choix != QLatin1String("Tous")) {
        switch (numero) {
        case 1: metTitre(TexteNumero(3132) + choix); TraceCAJourCatArticle(BorneDebut, BorneFin); break;
        case 2: metTitre(TexteNumero(3132) + choix); TraceCAJourCatClient(BorneDebut, BorneFin); break;
        case 3: metTitre(TexteNumero(3133) + choix); TraceCAJourHotel(BorneDebut, BorneFin); break;
        case 4: metTitre(TexteNumero(3134) + choix); TraceCAJourPays(BorneDebut, BorneFin); break;
        case 5: metTitre(TexteNumero(3135) + choix); TraceCAJourTypePaiement(BorneDebut, BorneFin); break;
        default: break;
        }
        dessine();
        return;
    }

    // The warning fires when the list holds at most one entry, and the chart goes on after it.
    // Modes 6 and 7 do not use the list.
    if (numero != 6 && numero != 7 && m_source->Combo1->count() < 2)
        dialogs().MsgBox(texteLangue("MsgAucunElPr"), vbOKOnly);
    // Genre is passed by reference: 1 selects skis and 2 selects surf and snowboard.
    int16_t genre = 1;
    switch (numero) {
    case 1: metTitre(TexteNumero(3136)); TraceCACatArticle(BorneDebut, BorneFin); break;
    case 2: metTitre(TexteNumero(3137)); TraceCACatClient(BorneDebut, BorneFin); break;
    case 4: metTitre(TexteNumero(3138)); TraceCAPays(BorneDebut, BorneFin); break;
    case 5: metTitre(TexteNumero(3139)); TraceCATypePaiement(BorneDebut, BorneFin); break;
    case 6:
        metTitre(TexteNumero(3181));
        genre = 1;
        AnalyseCATaille(BorneDebut, BorneFin, genre);
        break;
    case 7:
        metTitre(TexteNumero(3182));
        genre = 2;
        AnalyseCATaille(BorneDebut, BorneFin, genre);
        break;
    default: break;  // no chart of all hotels
    }
    dessine();
}

void Graphiques::metTitre(const QString& Titre)
{
    m_titre = Titre;
    m_chart->setTitle(Titre);
}

// The chart shows what the procedures left in the points: one series of bars.
void Graphiques::dessine()
{
    // Old series and axes are removed first so a redraw does not stack on the previous one. The
    // title is reapplied because traceJour overwrites m_titre with its total.
    m_chart->removeAllSeries();
    for (QAbstractAxis* a : m_chart->axes())
        m_chart->removeAxis(a);
    m_chart->setTitle(m_titre);
    // With no labels the chart keeps only its title.
    if (m_etiquettes.isEmpty())
        return;
    auto* serie = new QBarSeries;
    auto* barres = new QBarSet(QString());
    // Both ends start at 0, so the value axis always takes in zero; amounts of 120 and 300 give a
    // range of 0 to 300.
    double bas = 0, haut = 0;
    for (const double v : m_nombres) {
        *barres << v;
        bas = std::min(bas, v);
        haut = std::max(haut, v);
    }
    serie->append(barres);
    m_chart->addSeries(serie);
    auto* axeX = new QBarCategoryAxis;
    axeX->append(m_etiquettes);
    // A category name wider than its bar would be cut ("ALLEMA..."): the names then stand
    // upright under their bars, whole.
    const QFontMetrics mesure(axeX->labelsFont());
    // The bar width is the plot width divided by the number of labels. Before layout the plot area
    // is 0 wide, so 80% of the chart width is used instead. For example, 480 px over 12 labels
    // gives 40 each, and a label 40 px wide needs 44, so the labels turn upright.
    const double largeurBarre = std::max(1.0, m_chart->plotArea().width() > 0 ? m_chart->plotArea().width()
                                                                               : m_chart->size().width() * 0.8) /
                                m_etiquettes.size();
    for (const QString& e : m_etiquettes)
        if (mesure.horizontalAdvance(e) + 4 > largeurBarre) {
            axeX->setLabelsAngle(-90);
            break;
        }
    m_chart->addAxis(axeX, Qt::AlignBottom);
    serie->attachAxis(axeX);
    auto* axeY = new QValueAxis;
    m_chart->addAxis(axeY, Qt::AlignLeft);
    serie->attachAxis(axeY);
    // Amounts read on round marks (50, 100, 150), not on the quarters of the highest bar.
    axeY->setRange(bas, haut > bas ? haut : bas + 1);
    axeY->applyNiceNumbers();
    // This is the step between ticks after the nice-number rounding. Over 0 to 300 with 7 ticks
    // the step is 50, so labels show no decimals; over 0 to 2.5 with 6 ticks the step is 0.5, so
    // labels show two decimals.
    const double pas = (axeY->max() - axeY->min()) / std::max(1, axeY->tickCount() - 1);
    axeY->setLabelFormat(pas == std::floor(pas) ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    // Types 2 and 4 were drawn in three dimensions; the bars stand alike here.
    m_chart->setAnimationOptions(QChart::NoAnimation);
}

// ---------------------------------------------------------------- chart by day

void Graphiques::traceJour(const Jour& j, const QString& Valeur, double BorneDebut, double BorneFin)
{
    // The lists are cleared first, so any early return leaves an empty chart rather than the
    // previous one.
    m_etiquettes.clear();
    m_valeurs.clear();
    m_nombres.clear();
    const Globals& g = glb();
    // The archive flag picks the archive database; otherwise the main database is used.
    auto base = OuvreBase(j.archive ? g.GlbBaseArchive : g.GlbBase);
    if (!base)
        return;
    // From the day before the start to the day after the end, both included. The engine
    // sums each date's amounts in the order it reads them, as the window did record by
    // record; only the dates come out of the database.
    Query q(QStringLiteral("Select %1,Sum(%2) from %3 where %4 = ?")
                .arg(QLatin1String(j.champDate), QLatin1String(j.champMontant), QLatin1String(j.table), QLatin1String(j.champValeur)),
            {Valeur});
    // A bound of zero or less leaves that side of the period open.
    if (BorneDebut > 0)
        q.append(QStringLiteral(" and %1 >= ?").arg(QLatin1String(j.champDate)), {BorneDebut - 1});
    if (BorneFin > 0)
        q.append(QStringLiteral(" and %1 <= ?").arg(QLatin1String(j.champDate)), {BorneFin + 1});
    q.append(QStringLiteral(" group by %1").arg(QLatin1String(j.champDate)));
    etat(TexteNumero(3140) + Valeur);
    Recordset rs(*base, q);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // With no rows, the message is shown and the lists stay empty, so dessine draws no bars.
    if (rs.eof()) {
        dialogs().MsgBox(texteLangue("MsgAucunEnrTrou"), vbInformation);
        return;
    }
    // One point per day, in date order (records without a day make one point ahead of the
    // others; the times of one day add up to its point).
    std::map<QDate, double> parJour;
    double total = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant jour = rs.field(0);
        const double montant = rs.field(1).toDouble();
        parJour[jour.isNull() ? QDate() : DateSerial::toDate(jour.toDouble())] += montant;
        total += montant;
    }
    for (const auto& [jour, montant] : parJour) {
        m_etiquettes << (jour.isValid() ? jour.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        m_valeurs << TexteNombre(montant);
        m_nombres << montant;
    }
    // This replaces the title set by metTitre with the period's total, and dessine shows it.
    m_titre = QStringLiteral("CA total ") + FormateMontant(total);
}

void Graphiques::TraceCAJourPays(double& BorneDebut, double& BorneFin)
{
    // Each day chart names its table, date field, amount field, value field and whether to use the
    // archive.
    traceJour({"zaririon", "dateD", "Encaissement", "pays", true}, m_source->Combo1->currentText().trimmed(), BorneDebut, BorneFin);
}

void Graphiques::TraceCAJourCatClient(double& BorneDebut, double& BorneFin)
{
    traceJour({"zaririon", "dateD", "Encaissement", "categorie", true}, m_source->Combo1->currentText().trimmed(), BorneDebut,
              BorneFin);
}

void Graphiques::TraceCAJourCatArticle(double& BorneDebut, double& BorneFin)
{
    // The entry begins with the price category code.
    traceJour({"archivedetailoc", "du", "Montant", "cat", false}, m_source->Combo1->currentText().left(2).trimmed(), BorneDebut,
              BorneFin);
}

void Graphiques::TraceCAJourHotel(double& BorneDebut, double& BorneFin)
{
    traceJour({"zaririon", "dateD", "Encaissement", "hotel", true}, m_source->Combo1->currentText().trimmed(), BorneDebut, BorneFin);
}

void Graphiques::TraceCAJourTypePaiement(double& BorneDebut, double& BorneFin)
{
    traceJour({"zaririon", "dateD", "Encaissement", "typePaiement", true}, m_source->Combo1->currentText().trimmed(), BorneDebut,
              BorneFin);
}

// ---------------------------------------------------------------- chart per value

void Graphiques::traceValeurs(const ParValeur& v, bool code, double BorneDebut, double BorneFin)
{
    m_etiquettes.clear();
    m_valeurs.clear();
    m_nombres.clear();
    auto base = OuvreBase(glb().GlbBaseArchive);
    if (!base)
        return;
    // Each list entry becomes one bar, in list order. "Tous" is skipped, or "To" when only the
    // two-character code is kept, as "AB Adults" gives "AB".
    QComboBox* liste = m_source->Combo1;
    for (int i = 0; i < liste->count(); ++i) {
        const QString texte = code ? liste->itemText(i).left(2).trimmed() : liste->itemText(i).trimmed();
        if (texte == (code ? QLatin1String("To") : QLatin1String("Tous")))
            continue;
        // The engine sums the amounts in the order it reads them, as the window did record
        // by record: the same total without a row coming out of the database.
        Query q(QStringLiteral("Select Sum(%1) from %2 where %3 = ?").arg(QLatin1String(v.champMontant), QLatin1String(v.table), QLatin1String(v.champValeur)),
                {texte});
        if (BorneDebut > 0)
            q.append(QStringLiteral(" and %1 >= ?").arg(QLatin1String(v.champDate)), {BorneDebut - 1});
        if (BorneFin > 0)
            q.append(QStringLiteral(" and %1 <= ?").arg(QLatin1String(v.champDate)), {BorneFin + 1});
        etat(TexteNumero(3140) + texte);
        Recordset rs(*base, q);
        if (!rs.isOpen()) {
            ErreurBase(rs.reason());
            // A failed query stops the loop, but the points gathered so far are kept and dessine
            // still draws them.
            return;
        }
        // A sum over no rows reads as 0, so a value with no lines still gets a bar of 0.
        const double montant = rs.eof() ? 0 : rs.field(0).toDouble();
        m_etiquettes << texte;
        m_valeurs << TexteNombre(montant);
        m_nombres << montant;
    }
    // Marks the end of filling in the panel.
    etat(TexteNumero(3141));
}

void Graphiques::TraceCACatClient(double& BorneDebut, double& BorneFin)
{
    traceValeurs({"Zaririon", "DateD", "Encaissement", "categorie"}, false, BorneDebut, BorneFin);
}

void Graphiques::TraceCACatArticle(double& BorneDebut, double& BorneFin)
{
    traceValeurs({"detailoc", "du", "Montant", "cat"}, true, BorneDebut, BorneFin);
}

void Graphiques::TraceCAPays(double& BorneDebut, double& BorneFin)
{
    traceValeurs({"zaririon", "DateD", "Encaissement", "pays"}, false, BorneDebut, BorneFin);
}

void Graphiques::TraceCATypePaiement(double& BorneDebut, double& BorneFin)
{
    traceValeurs({"zaririon", "DateD", "Encaissement", "typePaiement"}, false, BorneDebut, BorneFin);
}

// ---------------------------------------------------------------- export and closing

void Graphiques::Command2_Click()
{
    // The text holds the title, then one line per point: its label and each series value, each
    // followed by a tab and ended by a carriage return. Points count from 1, as the accessors take
    // them.
    QString texte = m_titre + QLatin1Char('\r');
    for (int i = 1; i <= NombrePoints(); ++i) {
        texte += Etiquette(i) + QLatin1Char('\t');
        for (int j = 1; j <= NombreSeries(); ++j)
            texte += Valeur(i, j) + QLatin1Char('\t');
        texte += QLatin1Char('\r');
    }
    Clipboard::setText(texte);
    // The message repeats the copied text so the user sees what went to the clipboard.
    dialogs().MsgBox(texteLangue("MsgExport") + QLatin1Char('\r') + texte, vbInformation);
}

void Graphiques::Quitter_Click() { Unload(); }

void Graphiques::Graph1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == Qt::Key_Escape) {
        // KeyCode is set to 0 so the Escape is consumed before the window unloads.
        KeyCode = 0;
        Unload();
    }
}

// Quitter shares the chart's key handling.
void Graphiques::Quitter_KeyDown(int& KeyCode, int Shift) { Graph1_KeyDown(KeyCode, Shift); }
