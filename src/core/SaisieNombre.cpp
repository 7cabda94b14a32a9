#include "core/SaisieNombre.h"

#include <QLineEdit>
#include <QTimer>

#include "core/Textes.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"

namespace {
const char* const kDernierNombre = "dernierNombre";

// What the clerk typed: a masked box shows its display format while it has not the focus.
QString texteBoite(const QLineEdit* Boite)
{
    if (const auto* masque = qobject_cast<const MaskedEdit*>(Boite))
        return masque->Text();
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
}  // namespace

QString MessageNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme)
{
    QString nom = NomBoite.trimmed();
    nom.remove(QLatin1Char('&'));
    while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char('?')))
        nom = nom.chopped(1).trimmed();
    return TexteNumero(39).arg(Texte.trimmed(), nom, TexteNumero(texteForme(forme)));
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

std::optional<double> ControleNombre(QLineEdit* Boite, const QString& NomBoite, const FormeSaisie& forme,
                                     std::optional<double> SiVide)
{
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
    const QString texte = texteBoite(Boite);
    const std::optional<double> v = texte.trimmed().isEmpty() ? 0.0 : LitNombreSaisi(texte, forme);
    if (v) {
        Boite->setProperty(kDernierNombre, *v);
        return *v;
    }
    return Boite->property(kDernierNombre).toDouble();
}

void SurveilleNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme)
{
    QObject::connect(Boite, &QLineEdit::editingFinished, Boite, [Boite, NomBoite = std::move(NomBoite), forme] {
        // Checked once the focus has moved: a box left because its window closes is then
        // hidden, and not checked, the clerk left it.
        QTimer::singleShot(0, Boite, [Boite, NomBoite, forme] {
            if (Boite->isVisible() && Boite->isEnabled() && !Boite->isReadOnly())
                ControleNombre(Boite, NomBoite(), forme);
        });
    });
}
