#include "core/SaisieNombre.h"

#include <algorithm>

#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include "core/Textes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"

namespace {
const char* const kDernierNombre = "dernierNombre";
const char* const kNombreMontre = "nombreMontre";
const char* const kTexteMontre = "texteMontre";

// What the clerk typed: a masked box shows its display format while it has not the focus,
// and the prompts of its input mask where nothing was typed.
QString texteBoite(const QLineEdit* Boite)
{
    if (const auto* masque = qobject_cast<const MaskedEdit*>(Boite))
        return masque->Mask().isEmpty() ? masque->Text() : masque->ClipText();
    return Boite->text();
}

void ecritBoite(QLineEdit* Boite, const QString& Texte)
{
    if (auto* masque = qobject_cast<MaskedEdit*>(Boite))
        masque->setText(Texte);
    else
        Boite->setText(Texte);
}

int texteForme(const FormeSaisie& forme)
{
    if (!forme.decimales)
        return 42;
    return forme.signe ? 40 : 41;
}

// The declaration a box carries, as a child object found by its name.
class DeclarationBoite : public QObject {
public:
    DeclarationBoite(QObject* boite, DeclarationNombre d) : QObject(boite), declaration(std::move(d))
    {
        setObjectName(kNom);
    }
    static constexpr const char* kNom = "declarationNombre";
    DeclarationNombre declaration;
};

// The declarations of a grid's number columns.
class DeclarationColonnes : public QObject {
public:
    explicit DeclarationColonnes(QObject* grille) : QObject(grille) { setObjectName(kNom); }
    static constexpr const char* kNom = "declarationColonnesNombre";
    QMap<int, DeclarationNombre> colonnes;
};

QStringList& nonDeclares()
{
    static QStringList liste;
    return liste;
}

void noteNonDeclare(const QWidget* controle, const QString& detail = {})
{
    const QWidget* fenetre = controle->window();
    const QString nom = QString::fromLatin1(fenetre ? fenetre->metaObject()->className() : "?") +
                        QStringLiteral(" / ") + controle->objectName() + detail;
    if (!nonDeclares().contains(nom))
        nonDeclares() << nom;
}

const DeclarationBoite* declarationDe(const QLineEdit* Boite)
{
    return Boite->findChild<DeclarationBoite*>(QLatin1String(DeclarationBoite::kNom), Qt::FindDirectChildrenOnly);
}

const DeclarationColonnes* colonnesDe(const FlexGrid* Grille)
{
    return Grille->findChild<DeclarationColonnes*>(QLatin1String(DeclarationColonnes::kNom),
                                                   Qt::FindDirectChildrenOnly);
}
}  // namespace

QString MessageNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme)
{
    QString nom = NomBoite.trimmed();
    nom.remove(QLatin1Char('&'));
    while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char('?')))
        nom = nom.chopped(1).trimmed();
    switch (LitNombreSaisiDetail(Texte, forme).refus) {
    case RefusNombre::TropDeChiffres:
        return TexteNumero(3600).arg(Texte.trimmed(), nom).arg(kChiffresSignificatifsMax);
    case RefusNombre::HorsLimites:
        return TexteNumero(3601).arg(Texte.trimmed(), nom,
                                     TexteNombre(forme.signe ? forme.minimum : std::max(forme.minimum, 0.0)),
                                     TexteNombre(forme.maximum));
    default:
        return TexteNumero(39).arg(Texte.trimmed(), nom, TexteNumero(texteForme(forme)));
    }
}

std::optional<double> ControleTexteNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme,
                                          std::optional<double> SiVide)
{
    if (Texte.trimmed().isEmpty() && SiVide)
        return SiVide;
    const std::optional<double> v = LitNombreSaisi(Texte, forme);
    if (!v)
        dialogs().MsgBox(MessageNombre(Texte, NomBoite, forme), vbExclamation);
    return v;
}

std::optional<double> DemandeNombre(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const FormeSaisie& forme)
{
    for (QString proposee = Proposee;;) {
        const QString reponse = dialogs().InputBox(Invite, Titre, proposee);
        if (reponse.trimmed().isEmpty())
            return std::nullopt;
        if (const std::optional<double> v = ControleTexteNombre(reponse, NomBoite, forme, std::nullopt))
            return v;
        proposee = reponse;
    }
}

std::optional<QString> DemandeChoix(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const QStringList& Reponses)
{
    for (QString proposee = Proposee;;) {
        const QString reponse = dialogs().InputBox(Invite, Titre, proposee).trimmed();
        if (reponse.isEmpty())
            return std::nullopt;
        for (const QString& r : Reponses)
            if (r.compare(reponse, Qt::CaseInsensitive) == 0)
                return r;
        dialogs().MsgBox(TexteNumero(3257).arg(reponse, NomBoite, Reponses.join(QStringLiteral(", "))), vbExclamation);
        proposee = reponse;
    }
}

std::optional<double> ControleNombre(QLineEdit* Boite, const QString& NomBoite, const FormeSaisie& forme,
                                     std::optional<double> SiVide)
{
    if (!declarationDe(Boite))
        noteNonDeclare(Boite);
    const QString texte = texteBoite(Boite);
    const std::optional<double> v = ControleTexteNombre(texte, NomBoite, forme, SiVide);
    if (!v) {
        Boite->setFocus();
        Boite->selectAll();
        return v;
    }
    const std::optional<QString> ecrit = TexteNombreSaisi(texte, forme);
    if (ecrit && *ecrit != texte)
        ecritBoite(Boite, *ecrit);
    return v;
}

bool ControleNombres(std::initializer_list<BoiteNombre> Boites)
{
    for (const BoiteNombre& b : Boites)
        if (!ControleNombre(b.boite, b.nom, b.forme))
            return false;
    return true;
}

double NombreCourant(QLineEdit* Boite, const FormeSaisie& forme)
{
    const DeclarationBoite* d = declarationDe(Boite);
    if (!d)
        noteNonDeclare(Boite);
    const QString texte = texteBoite(Boite);
    if (const QVariant montre = Boite->property(kNombreMontre);
        montre.isValid() && texte == Boite->property(kTexteMontre).toString())
        return montre.toDouble();
    const FormeSaisie& lue = d ? d->declaration.forme : forme;
    const std::optional<double> v = texte.trimmed().isEmpty() ? 0.0 : LitNombreSaisi(texte, lue);
    if (v) {
        Boite->setProperty(kDernierNombre, *v);
        return *v;
    }
    return Boite->property(kDernierNombre).toDouble();
}

void MontreNombre(QLineEdit* Boite, double Valeur, const QString& Texte)
{
    ecritBoite(Boite, Texte);
    Boite->setProperty(kNombreMontre, Valeur);
    Boite->setProperty(kTexteMontre, texteBoite(Boite));
}

void DeclareNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme)
{
    // A number box cuts nothing the clerk types: its bounds and its digits say, with a message,
    // what is too long.
    if (!qobject_cast<MaskedEdit*>(Boite))
        TextBox::setMaxLength(Boite, 0);
    delete declarationDe(Boite);
    new DeclarationBoite(Boite, DeclarationNombre{std::move(NomBoite), forme});
}

std::optional<DeclarationNombre> NombreDeclare(const QLineEdit* Boite)
{
    if (const DeclarationBoite* d = declarationDe(Boite))
        return d->declaration;
    return std::nullopt;
}

void SurveilleNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme)
{
    const bool surveillee = declarationDe(Boite) != nullptr;
    DeclareNombre(Boite, std::move(NomBoite), forme);
    if (surveillee)
        return;
    QObject::connect(Boite, &QLineEdit::editingFinished, Boite, [Boite] {
        // Checked once the focus has moved: a box left because its window closes is then
        // hidden, and not checked, the clerk left it.
        QTimer::singleShot(0, Boite, [Boite] {
            if (Boite->isVisible() && Boite->isEnabled() && !Boite->isReadOnly())
                ControleNombre(Boite);
        });
    });
}

std::optional<double> ControleNombre(QLineEdit* Boite, std::optional<double> SiVide)
{
    const DeclarationBoite* d = declarationDe(Boite);
    if (!d) {
        noteNonDeclare(Boite);
        return ControleNombre(Boite, Boite->objectName(), FormeSaisie{}, SiVide);
    }
    return ControleNombre(Boite, d->declaration.nom(), d->declaration.forme, SiVide);
}

std::optional<double> NombreSaisi(QLineEdit* Boite)
{
    const DeclarationBoite* d = declarationDe(Boite);
    if (!d)
        noteNonDeclare(Boite);
    return LitNombreSaisi(texteBoite(Boite), d ? d->declaration.forme : FormeSaisie{});
}

bool ControleNombres(std::initializer_list<QLineEdit*> Boites)
{
    for (QLineEdit* b : Boites)
        if (!ControleNombre(b))
            return false;
    return true;
}

void DeclareColonneNombre(FlexGrid* Grille, int Colonne, std::function<QString()> NomColonne, const FormeSaisie& forme)
{
    auto* d = const_cast<DeclarationColonnes*>(colonnesDe(Grille));
    if (!d)
        d = new DeclarationColonnes(Grille);
    d->colonnes.insert(Colonne, DeclarationNombre{std::move(NomColonne), forme});
}

std::optional<DeclarationNombre> ColonneNombre(const FlexGrid* Grille, int Colonne)
{
    if (const DeclarationColonnes* d = colonnesDe(Grille); d && d->colonnes.contains(Colonne))
        return d->colonnes.value(Colonne);
    return std::nullopt;
}

QList<int> ColonnesNombre(const FlexGrid* Grille)
{
    const DeclarationColonnes* d = colonnesDe(Grille);
    return d ? d->colonnes.keys() : QList<int>{};
}

std::optional<double> ControleCellule(const FlexGrid* Grille, int Colonne, const QString& Texte,
                                      std::optional<double> SiVide)
{
    const std::optional<DeclarationNombre> d = ColonneNombre(Grille, Colonne);
    if (!d) {
        noteNonDeclare(Grille, QStringLiteral(" colonne %1").arg(Colonne));
        return ControleTexteNombre(Texte, Grille->objectName(), FormeSaisie{}, SiVide);
    }
    return ControleTexteNombre(Texte, d->nom(), d->forme, SiVide);
}

QStringList NombresNonDeclares()
{
    QStringList liste;
    liste.swap(nonDeclares());
    return liste;
}
