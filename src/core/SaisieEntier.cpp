#include "core/SaisieEntier.h"

#include <QRegularExpression>

#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "platform/Dialogs.h"

QString MessageEntier(const QString& Texte, const QString& NomBoite, int Min, int Max)
{
    QString nom = NomBoite.trimmed();
    nom.remove(QLatin1Char('&'));
    while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char('?')))
        nom = nom.chopped(1).trimmed();
    return TexteNumero(39).arg(Texte.trimmed(), nom, TexteNumero(3963).arg(Min).arg(Max));
}

std::optional<int> LitEntierEntre(const QString& Texte, int Min, int Max)
{
    const std::optional<double> v = LitNombreSaisi(Texte, FormeSaisie{.signe = Min < 0, .decimales = false});
    if (!v || *v < Min || *v > Max)
        return std::nullopt;
    return int(*v);
}

std::optional<int> DemandeEntier(const QString& Invite, const QString& Titre, const QString& Proposee,
                                 const QString& NomBoite, int Min, int Max)
{
    for (QString proposee = Proposee;;) {
        const QString reponse = dialogs().InputBox(Invite, Titre, proposee);
        if (reponse.trimmed().isEmpty())
            return std::nullopt;
        if (const std::optional<int> v = LitEntierEntre(reponse, Min, Max))
            return v;
        dialogs().MsgBox(MessageEntier(reponse, NomBoite, Min, Max), vbExclamation);
        proposee = reponse;
    }
}

double NumeroPostal(const QString& Texte)
{
    static const QRegularExpression chiffres(QStringLiteral("^\\s*(\\d{1,9})(?!\\d)"));
    const QRegularExpressionMatch m = chiffres.match(Texte);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}
