/*
 * Turns database values into grid cell texts and numbers. TexteCellule picks a text by field type
 * and by the list's NombresCellule, and hands the master files' lists to texteFiche, which goes by
 * the value's own type instead. NombreCellule gives the number kept beside the text, by field type
 * or, when the field is unknown, by the variant's type. Each gives nothing for an invalid or null
 * value.
 */
#include "core/CellText.h"

#include "core/FCT.h"
#include "core/NumberText.h"
#include "data/DateSerial.h"

namespace {

// A date field's value is read as a date serial, and a serial that makes no valid date is shown as
// read. A time of exactly midnight counts as a date without time.
QString texteFiche(const QVariant& valeur, bool estDate)
{
    if (estDate) {
        const QDateTime dt = DateSerial::toDateTime(valeur.toDouble());
        if (!dt.isValid())
            return valeur.toString();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    // Other fields go by the value's own type: only double and float get the 15-digit text.
    switch (valeur.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TexteNombre(valeur.toDouble(), FormesNombre::QuinzeAuPoste);
    default: return valeur.toString();
    }
}

}  // namespace

QString TexteCellule(const QVariant& valeur, FieldType type, NombresCellule nombres)
{
    if (!valeur.isValid() || valeur.isNull())
        return {};
    if (nombres == NombresCellule::Fiches)
        return texteFiche(valeur, type == FieldType::DateTime);
    const bool montants = nombres == NombresCellule::Montants;
    switch (type) {
    case FieldType::DateTime: return DateSerial::toText(valeur.toDouble());
    case FieldType::Counter:
    case FieldType::Long:
    case FieldType::Integer: return QString::number(valeur.toLongLong());
    case FieldType::Byte:
    // In the rental list bytes and yes/no show as whole numbers; in the other lists they show as
    // the variant's own text.
    case FieldType::YesNo: return montants ? QString::number(valeur.toLongLong()) : valeur.toString();
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::Currency: return montants ? FormateMontant(valeur.toDouble()) : valeur.toString();
    default: return valeur.toString();
    }
}

std::optional<double> NombreCellule(const QVariant& valeur, FieldType type)
{
    if (!valeur.isValid() || valeur.isNull())
        return std::nullopt;
    switch (type) {
    case FieldType::Counter:
    case FieldType::Long:
    case FieldType::Integer:
    case FieldType::Byte:
    case FieldType::YesNo:
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::Currency: {
        bool ok = false;
        // A value that does not convert, such as a text in a number field, gives nothing rather
        // than 0.
        const double v = valeur.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> NombreCellule(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull())
        return std::nullopt;
    switch (valeur.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    // A bool counts as a number: true gives 1.
    case QMetaType::Bool: return valeur.toDouble();
    default: return std::nullopt;
    }
}
