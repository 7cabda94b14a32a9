#include "pricing/TarifED.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "data/Database.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "platform/FormControls.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "core/FCT.h"

namespace {

constexpr int kTwips = 15;

QRect place(int left, int top, int width, int height) { return Twips::rect(left, top, width, height); }

QString messageDisparu()
{
    return TexteNumero(769);
}

QString messagePrixTropEleve(int jours, double prix)
{
    const QString colonne = jours == 0 ? TexteNumero(397) : TexteNumero(397 + jours);
    return TexteNumero(791)
        .arg(colonne, QString::number(prix, 'f', 0))
        .arg(TarifED::kPrixMax);
}

}  // namespace

TarifED::TarifED(QWidget* parent) : TableEditWindow(parent)
{
    setObjectName(QStringLiteral("TarifED"));
    setWindowTitle(TexteNumero(393));
    setFixedSize(6405 / kTwips, 7170 / kTwips);
    FormControls::styleFicheGras(this);
    QFont normal = font();
    normal.setBold(false);

    auto label = [&](int n, const QRect& r) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        l->setFont(normal);
        l->setGeometry(r);
        Label[size_t(n)] = l;
        return l;
    };
    auto texte = [&](const char* nom, const QRect& r, int limite) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nom));
        t->setGeometry(r);
        TextBox::setMaxLength(t, limite);
        return t;
    };

    CatAssurance = new QCheckBox(TexteNumero(901), this);
    CatAssurance->setObjectName(QStringLiteral("CatAssurance"));
    CatAssurance->setFont(normal);
    CatAssurance->setGeometry(place(120, 120, 2415, 255));
    connect(CatAssurance, &QCheckBox::toggled, this, [this] { CatAssurance_Click(); });

    label(1, place(120, 480, 2445, 255));
    Text1 = texte("Text1", place(2640, 480, 3555, 285), 20);
    label(2, place(120, 840, 2415, 255));
    Text2 = texte("Text2", place(2640, 780, 375, 285), 1);
    CaptionCatAssurance = new QLabel(TexteNumero(902), this);
    CaptionCatAssurance->setObjectName(QStringLiteral("CaptionCatAssurance"));
    CaptionCatAssurance->setFont(normal);
    CaptionCatAssurance->setGeometry(place(3060, 840, 2415, 255));
    TextCatAssurance = texte("TextCatAssurance", place(5820, 780, 375, 285), 20);

    auto prixBox = [&](int jours, const QRect& r) {
        auto* m = new MaskedEdit(this);
        m->setObjectName(jours == 0 ? QStringLiteral("Masked32jours")
                                    : QStringLiteral("Masked%1%2").arg(jours).arg(jours == 1 ? "jour" : "jours"));
        m->setMask(QStringLiteral("#####"));
        m->setPromptChar(QLatin1Char('_'));
        m->setGeometry(r);
        m->installEventFilter(this);
        Masked[size_t(jours)] = m;
        DeclareNombre(m, [jours] { return TexteNumero(jours == 0 ? 397 : 397 + jours); }, FormesSaisie::Entier);
    };
    label(34, place(120, 1260, 810, 255));
    prixBox(0, place(1140, 1260, 735, 285));
    for (int n = 1; n <= 31; ++n) {
        // Three columns of rows 300 twips apart: 1 to 14, 15 to 28, 29 to 31.
        const int colonne = (n - 1) / 14;
        const int top = 1560 + 300 * ((n - 1) % 14);
        const int labelLeft = colonne == 0 ? (n >= 10 ? 60 : 120) : (colonne == 1 ? 1920 : 3600);
        const int boxLeft = colonne == 0 ? 1140 : (colonne == 1 ? 2820 : 4500);
        label(n + 2, place(labelLeft, top, 1005, 255));
        prixBox(n, place(boxLeft, top, 735, 285));
    }
    label(35, place(60, 5880, 2745, 255))->setText(TexteNumero(903));
    TxtCatMultiple = texte("TxtCatMultiple", place(2880, 5880, 3255, 285), 150);

    creeOkCancel(3840, 5100, 6600, Police::DeLaFenetre);
}

TarifED::~TarifED() = default;

bool TarifED::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int j = 0; j <= 31; ++j)
            if (watched == Masked[size_t(j)]) {
                // After the box has placed its own cursor.
                QTimer::singleShot(0, this, [this, j] { Masked_GotFocus(j); });
                break;
            }
    }
    return TableEditWindow::eventFilter(watched, event);
}

void TarifED::Masked_GotFocus(int jours)
{
    if (jours < 0 || jours > 31)
        return;
    Masked[size_t(jours)]->setSelection(0, 5);
}

void TarifED::Form_Load()
{
    const Globals& g = glb();
    CatAssurance->setChecked(g.GlbTarifAssurance == 1);
    CatAssurance_Click();
    move((principale().Width() / 2 - WidthTwips() / 2) / kTwips, (principale().Height() / 2 - HeightTwips() / 2) / kTwips);

    legendesOkCancel();
    Label[1]->setText(TexteNumero(395));
    Label[2]->setText(TexteNumero(396));
    Label[34]->setText(TexteNumero(397));
    for (int n = 1; n <= 31; ++n)
        Label[size_t(n + 2)]->setText(TexteNumero(397 + n));

    if (g.GlbModeTarif != 1)
        ChargeTarif();
}

void TarifED::CatAssurance_Click()
{
    // The insurance of a row is named on rental rows only.
    const bool location = !CatAssurance->isChecked();
    TextCatAssurance->setVisible(location);
    CaptionCatAssurance->setVisible(location);
}

void TarifED::ChargeTarif()
{
    using namespace TarifF;
    auto db = baseFenetre();
    if (!db || !litLigne(Data1, *db, TarifF::Table, glb().GlbCleTarif, true))
        return;
    // A row without a name shows an empty name: showing "0" made the next Ok store "0".
    Text1->setText(Data1.fieldText(NomCat));
    Text2->setText(Data1.fieldText(CategoriePrix));
    CatAssurance->setChecked(Data1.fieldInt(TarifF::CatAssurance) != 0);
    CatAssurance_Click();
    TextCatAssurance->setText(Data1.fieldText(TarifF::TextCatAssurance));
    // A box of five digits shows a price with centimes (12.50 stored elsewhere) rounded to
    // the franc; left as shown, Ok writes the price back as it was stored.
    for (int j = 0; j <= kMaxJours; ++j) {
        const double prix = Data1.fieldDouble(jour(j));
        MontreNombre(Masked[size_t(j)], prix, EntierArrondi(prix));
    }
    TxtCatMultiple->setText(Data1.fieldText(MultiCategorie));
}

double TarifED::prix(int jours) const
{
    // A whole price of up to five digits, or the stored price the box shows untouched; a box
    // never filled is no price (0).
    return NombreCourant(Masked[size_t(jours)]);
}

bool TarifED::NouvelleCleTarif(Database& db)
{
    Recordset rs;
    if (!rs.open(db, Query(QStringLiteral("Select max(Cle) AS Maxi from Tarif"))))
        return false;
    glb().GlbCleTarif = rs.eof() ? 1 : int32_t(rs.fieldLong(QStringLiteral("Maxi")) + 1);
    return true;
}

bool TarifED::ecritChamps(Recordset& rs)
{
    using namespace TarifF;
    bool ok = rs.setField(NomCat, Text1->text()) && rs.setField(CategoriePrix, Text2->text());
    for (int j = 0; ok && j <= kMaxJours; ++j)
        ok = rs.setField(jour(j), prix(j));
    // The insurance code is kept even while its box is hidden.
    return ok && rs.setField(MultiCategorie, TxtCatMultiple->text())
           && rs.setField(TarifF::CatAssurance, CatAssurance->isChecked() ? 1 : 0)
           && rs.setField(TarifF::TextCatAssurance, TextCatAssurance->text());
}

void TarifED::OK_Click()
{
    const int16_t mode = glb().GlbModeTarif;
    if (mode == 0 || mode == 1) {
        if (Text1->text().trimmed().isEmpty() && Text2->text().trimmed().isEmpty()) {
            dialogs().MsgBox(TexteNumero(573), vbCritical, QString());
            return;
        }
        for (int j = 0; j <= TarifF::kMaxJours; ++j)
            if (!ControleNombre(Masked[size_t(j)]))
                return;
        for (int j = 0; j <= TarifF::kMaxJours; ++j)
            if (prix(j) > kPrixMax) {
                dialogs().MsgBox(messagePrixTropEleve(j, prix(j)), vbExclamation, QString());
                Masked[size_t(j)]->setFocus();
                return;
            }
    }
    auto db = baseFenetre();
    if (!db)
        return;
    if (mode == 0 || mode == 1 || mode == 2) {
        // An added row takes the new key first.
        const auto ecrit = [this, mode](Recordset& r) {
            return (mode != 1 || r.setField(TarifF::Cle, glb().GlbCleTarif)) && ecritChamps(r);
        };
        Recordset rs;
        Issue issue = Issue::Illisible;
        if (mode == 1) {
            // The new key and its row go in together.
            Transaction t(*db);
            if (NouvelleCleTarif(*db)) {
                issue = enregistre(rs, *db, TarifF::Table, glb().GlbCleTarif, mode, ecrit);
                if (issue == Issue::Enregistree && !t.commit())
                    issue = Issue::Refusee;
            }
        } else {
            // A change or a delete of the row of the key: the delete mode shows the row, and Ok
            // removes it whatever its name.
            issue = enregistre(rs, *db, TarifF::Table, glb().GlbCleTarif, mode, ecrit);
        }
        // A refused field is said like a refused store; a row already gone is said when
        // changing it, not when deleting it.
        if (issue == Issue::NonEcrite)
            issue = Issue::Refusee;
        if (!ditIssue(issue, rs, mode == 0 ? messageDisparu() : QString(), {}, RaisonBase(db->reason())))
            return;
    }
    Data1.close();
    Unload();
}

void TarifED::CANCEL_Click()
{
    Data1.close();
    Unload();
}
