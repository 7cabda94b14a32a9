/*
 * Runs the invoice print dialog: the user picks a printer and a print type, and the form shows
 * that type's slip lines, place and address from facture.ini along with the type's logo. Form_Load
 * must run first, because it registers the form for ouverte(), fills both lists and sets the
 * shared GlbSectionImpression that UpdateDonnee reads. Changing the type repeats the section, logo
 * and text steps, and options() hands over the chosen printer and logo. Both print buttons check
 * the page limits before calling ImprimeFactureBvr.
 */
#include "invoicing/ImpressionFacture.h"

#include <QRegularExpression>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "platform/Clock.h"
#include "platform/FormControls.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Vente.h"
#include "core/Textes.h"

namespace {

// Set by Form_Load and cleared only by that same form, in Form_Unload or in its destructor, so
// closing another instance leaves the open form's pointer in place.
ImpressionFacture* g_ouverte = nullptr;

const FormControls::EnPixels controles;

QString texteFacture(const QString& section, const QString& cle)
{
    return CoupeAuNul(IniFile::readProfileString(QStringLiteral("facture.ini"), section, cle));
}

}  // namespace

ImpressionFacture::ImpressionFacture(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(885));
    // Client area 7665 x 2025 twips; the logo and the detail frames lie below it.
    resize(7665 / 15, 2025 / 15);
    Label1 = controles.label(this, 8, 8, 90, "Label1", TexteNumero(872));
    ListImprimante = Pixels::place<QComboBox>(this, 100, 6, 400, 22, "ListImprimante");
    ListImprimante->setEditable(true);
    Label2 = controles.label(this, 8, 36, 90, "Label2", TexteNumero(886));
    TypeImpression = Pixels::place<QComboBox>(this, 100, 34, 400, 22, "TypeImpression");
    TypeImpression->setEditable(true);
    Label4 = controles.label(this, 8, 64, 90, "Label4", TexteNumero(887));
    SautPage = controles.edit(this, 100, 62, 40, "SautPage");
    SautPage->setText(QStringLiteral("90"));
    SautPage->setToolTip(TexteNumero(3031));
    Label6 = controles.label(this, 160, 64, 150, "Label6", TexteNumero(888));
    DebutPage = controles.edit(this, 312, 62, 40, "DebutPage");
    DebutPage->setText(QStringLiteral("20"));
    DebutPage->setToolTip(TexteNumero(3032));
    Command1 = controles.bouton(this, 8, 100, 140, "Command1", TexteNumero(889));
    Command3 = controles.bouton(this, 152, 100, 160, "Command3", TexteNumero(890));
    Command2 = controles.bouton(this, 316, 100, 90, "Command2", TexteNumero(202));
    Detail = controles.bouton(this, 410, 100, 90, "Detail", TexteNumero(891));

    Picture1 = Pixels::place<QLabel>(this, 8, 2025 / 15 + 4, 10, 10, "Picture1");
    // Both frames start at 5160 twips (344 pixels), below the initial height of 135 pixels, so
    // they stay hidden until Detail enlarges the form.
    Frame1 = Pixels::place<QGroupBox>(this, 8, 5160 / 15, 240, 200, "Frame1");
    Frame1->setTitle(TexteNumero(892));
    for (int i = 0; i < 8; ++i)
        BVR[i] = controles.label(Frame1, 8, 20 + i * 20, 224, QStringLiteral("BVR%1").arg(i + 1));
    Frame2 = Pixels::place<QGroupBox>(this, 256, 5160 / 15, 248, 200, "Frame2");
    Frame2->setTitle(TexteNumero(286));
    Label3 = controles.label(Frame2, 8, 20, 60, "Label3", TexteNumero(893));
    Lieu = controles.label(Frame2, 70, 20, 170, "Lieu");
    Label5 = controles.label(Frame2, 8, 44, 60, "Label5", TexteNumero(286));
    for (int i = 0; i < 5; ++i)
        Adresse[i] = controles.label(Frame2, 70, 44 + i * 20, 170, QStringLiteral("Adresse%1").arg(i + 1));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Detail, &QPushButton::clicked, this, [this] { Detail_Click(); });
    // activated fires only when the user picks an item, not on setEditText, so Form_Load sets the
    // section and the logo itself.
    connect(TypeImpression, &QComboBox::activated, this, [this](int) { TypeImpression_Click(); });
    // The page-break limits, percents of the page's height.
    DeclareNombre(SautPage, [this] { return Label4->text(); }, FormesSaisie::Positif);
    DeclareNombre(DebutPage, [this] { return Label6->text(); }, FormesSaisie::Positif);
}

ImpressionFacture::~ImpressionFacture()
{
    if (g_ouverte == this)
        g_ouverte = nullptr;
}

const ImpressionFacture* ImpressionFacture::ouverte() { return g_ouverte; }

int ImpressionFacture::NumeroType(const QString& Nom)
{
    // A print type is named by its number, then its words ("1 Facture A4 avec BVR"); a name
    // without a number first is no type (0).
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d{1,4})(?!\\d)"));
    // Matches up to four leading digits not followed by a fifth. For example, "12 A4" gives 12 and
    // " 7" gives 7, while "12345 x" and "Facture" give 0.
    const QRegularExpressionMatch m = numero.match(Nom);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void ImpressionFacture::ChargeLogo(int Type)
{
    m_sourceLogo = cheminLogo(Type);
    m_logo = chargeLogo(m_sourceLogo);
    // Without a loaded logo, the picture is emptied and shrunk to 10 × 10 pixels, so an earlier
    // type's logo does not stay on screen.
    if (m_logo.isNull()) {
        Picture1->clear();
        Picture1->resize(10, 10);
    } else {
        Picture1->setPixmap(QPixmap::fromImage(m_logo));
        Picture1->resize(m_logo.size());
    }
}

OptionsFacture ImpressionFacture::options() const
{
    OptionsFacture o;
    o.imprimante = ListImprimante->currentText();
    o.logo = m_logo;
    o.sourceLogo = m_sourceLogo;
    return o;
}

void ImpressionFacture::Form_Load()
{
    g_ouverte = this;
    const Globals& g = glb();
    for (int n = 1; n <= g.GlbNbreType; ++n)
        TypeImpression->addItem(texteFacture(QStringLiteral("TYPEIMPRESSION"), QStringLiteral("Type%1").arg(n)));
    TypeImpression->setEditText(g.GlbFormatDefaut);
    const QString courante = printer().DeviceName();
    ListImprimante->addItems(Printer::installedPrinters());
    // The current printer becomes the edit text even when it is not among the installed printers
    // listed.
    ListImprimante->setEditText(courante);
    SelectionneImprimante(ListImprimante->currentText());
    // When the default format has no leading number, the type falls back to "1" here, whereas
    // TypeImpression_Click falls back to GlbFormatDefaut.
    if (NumeroType(TypeImpression->currentText()) == 0)
        TypeImpression->setEditText(QStringLiteral("1"));
    const int type = NumeroType(TypeImpression->currentText());
    glb().GlbSectionImpression = QStringLiteral("IMPRESSION") + QString::number(type);
    ChargeLogo(type);
}

void ImpressionFacture::Form_Unload(int& Cancel)
{
    (void)Cancel;
    if (g_ouverte == this)
        g_ouverte = nullptr;
}

void ImpressionFacture::TypeImpression_Click()
{
    if (NumeroType(TypeImpression->currentText()) == 0)
        TypeImpression->setEditText(glb().GlbFormatDefaut);
    // If GlbFormatDefaut has no number either, the type is 0 and the section becomes
    // "IMPRESSION0".
    const int type = NumeroType(TypeImpression->currentText());
    glb().GlbSectionImpression = QStringLiteral("IMPRESSION") + QString::number(type);
    ChargeLogo(type);
    UpdateDonnee();
}

void ImpressionFacture::UpdateDonnee()
{
    const QString s = glb().GlbSectionImpression;
    Lieu->setText(texteFacture(s, QStringLiteral("Lieu")));
    for (int i = 0; i < 8; ++i)
        BVR[i]->setText(texteFacture(s, QStringLiteral("BvrLigne%1").arg(i + 1)));
    for (int i = 0; i < 5; ++i)
        Adresse[i]->setText(texteFacture(s, QStringLiteral("Adresse%1").arg(i + 1)));
}

void ImpressionFacture::Detail_Click()
{
    // Below 4000 twips the form counts as collapsed. It then grows to 9035 twips (602 pixels),
    // moves up 133 pixels and refreshes the texts; otherwise it shrinks to 3465 twips (231 pixels)
    // and moves back down.
    if (HeightTwips() < 4000) {
        resize(width(), 9035 / 15);
        move(x(), y() - 2000 / 15);
        UpdateDonnee();
    } else {
        resize(width(), 3465 / 15);
        move(x(), y() + 2000 / 15);
    }
}

bool ImpressionFacture::ControleLimites()
{
    return ControleNombres({SautPage, DebutPage});
}

void ImpressionFacture::Command1_Click()
{
    if (!ControleLimites())
        return;
    ImprimeFactureBvr(0, 0);
    // Only this button marks the open sale as invoiced, with today's date, and only when a till is
    // open.
    if (SourceVente* t = venteOuverte())
        t->factureImprimee(::Date());
}

void ImpressionFacture::Command3_Click()
{
    if (ControleLimites())
        ImprimeFactureBvr(1, -1);
}

void ImpressionFacture::Command2_Click() { Unload(); }
