#include "core/CellText.h"

#include "core/FCT.h"
#include "data/DateSerial.h"

QString TexteCellule(const QVariant& valeur, FieldType type, NombresCellule nombres)
{
    if (!valeur.isValid() || valeur.isNull())
        return {};
    const bool montants = nombres == NombresCellule::Montants;
    switch (type) {
    case FieldType::DateTime: return DateSerial::toText(valeur.toDouble());
    case FieldType::Counter:
    case FieldType::Long:
    case FieldType::Integer: return QString::number(valeur.toLongLong());
    case FieldType::Byte:
    case FieldType::YesNo: return montants ? QString::number(valeur.toLongLong()) : valeur.toString();
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::Currency: return montants ? FormateMontant(valeur.toDouble()) : valeur.toString();
    default: return valeur.toString();
    }
}
