#include "pricing/TarifED.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "data/Database.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/NumberText.h"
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

TarifED::TarifED(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("TarifED"));
    setWindowTitle(QStringLiteral("Tarif"));
    setFixedSize(6405 / kTwips, 7170 / kTwips);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont gras = font();
    gras.setBold(true);
    setFont(gras);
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

    CatAssurance = new QCheckBox(QStringLiteral("Cat. Assurances"), this);
    CatAssurance->setObjectName(QStringLiteral("CatAssurance"));
    CatAssurance->setFont(normal);
    CatAssurance->setGeometry(place(120, 120, 2415, 255));
    connect(CatAssurance, &QCheckBox::toggled, this, [this] { CatAssurance_Click(); });

    label(1, place(120, 480, 2445, 255));
    Text1 = texte("Text1", place(2640, 480, 3555, 285), 20);
    label(2, place(120, 840, 2415, 255));
    Text2 = texte("Text2", place(2640, 780, 375, 285), 1);
    CaptionCatAssurance = new QLabel(QStringLiteral("Categorie Prix assurance"), this);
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
    label(35, place(60, 5880, 2745, 255))->setText(QStringLiteral("Categorie multiple"));
    TxtCatMultiple = texte("TxtCatMultiple", place(2880, 5880, 3255, 285), 150);

    auto bouton = [&](const char* nom, int x, void (TarifED::*clic)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        b->setGeometry(place(x, 6600, 1215, 495));
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Ok = bouton("Ok", 3840, &TarifED::OK_Click);
    Cancel = bouton("Cancel", 5100, &TarifED::CANCEL_Click);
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
    return Form::eventFilter(watched, event);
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
    move((menu1().Width() / 2 - WidthTwips() / 2) / kTwips, (menu1().Height() / 2 - HeightTwips() / 2) / kTwips);

    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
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

std::shared_ptr<Database> TarifED::base()
{
    if (!m_db)
        m_db = OuvreBase(glb().GlbBase);
    return m_db;
}

void TarifED::ChargeTarif()
{
    using namespace TarifF;
    auto db = base();
    if (!db)
        return;
    if (!Data1.open(*db, Query(QStringLiteral("Select * from Tarif where Cle = ?"), {glb().GlbCleTarif}))) {
        dialogs().MsgBox(Data1.lastError(), vbCritical);
        return;
    }
    if (Data1.eof())
        return;
    // A row without a name shows an empty name: showing "0" made the next Ok store "0".
    Text1->setText(Data1.fieldText(NomCat));
    Text2->setText(Data1.fieldText(CategoriePrix));
    CatAssurance->setChecked(Data1.fieldInt(TarifF::CatAssurance) != 0);
    CatAssurance_Click();
    TextCatAssurance->setText(Data1.fieldText(TarifF::TextCatAssurance));
    for (int j = 0; j <= kMaxJours; ++j)
        Masked[size_t(j)]->setText(QString::number(Data1.fieldDouble(jour(j)), 'f', QLocale::FloatingPointShortest));
    TxtCatMultiple->setText(Data1.fieldText(MultiCategorie));
}

double TarifED::prix(int jours) const
{
    return Val(Masked[size_t(jours)]->ClipText());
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
            if (prix(j) > kPrixMax) {
                dialogs().MsgBox(messagePrixTropEleve(j, prix(j)), vbExclamation, QString());
                Masked[size_t(j)]->setFocus();
                return;
            }
    }
    auto db = base();
    if (!db)
        return;
    const auto parCle = [] { return Query(QStringLiteral("select * from Tarif where Cle = ?"), {glb().GlbCleTarif}); };
    Recordset rs;
    bool ok = true;
    switch (mode) {
    case 0:
        ok = rs.open(*db, parCle());
        if (ok && rs.eof()) {
            dialogs().MsgBox(messageDisparu(), vbExclamation);
            break;
        }
        ok = ok && rs.edit() && ecritChamps(rs) && rs.update();
        break;
    case 1: {
        // The new key and its row go in together.
        Transaction t(*db);
        ok = NouvelleCleTarif(*db) && rs.openTable(*db, TarifF::Table) && rs.addNew()
             && rs.setField(TarifF::Cle, glb().GlbCleTarif) && ecritChamps(rs) && rs.update() && t.commit();
        break;
    }
    case 2:
        // The delete mode shows the row; Ok removes it, whatever its name.
        ok = rs.open(*db, parCle());
        if (ok && !rs.eof())
            ok = rs.remove();
        break;
    default:
        break;
    }
    if (!ok) {
        QString erreur = rs.lastError();
        if (erreur.isEmpty())
            erreur = db->lastError();
        dialogs().MsgBox(erreur, vbCritical);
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
