/*
 * Defines the MontantEnLettres expression function and registers it after the standard functions.
 * The function writes an amount in French or Arabic words. Its language check is shared with the
 * registration's literal check, so a constant bad language code is reported when a template is
 * checked as well as when it runs.
 */
#include "documentfunctions.h"

#include "billing/amount_in_words.h"
#include "expression.h"

namespace reports {

namespace {

// Accepts FR or AR in any case and with surrounding spaces. Returns an empty string when the code
// is accepted, else the message quoting the code as given.
QString languageProblem(const QVariant &language)
{
    const QString code = language.toString().trimmed().toUpper();
    if (code == QLatin1String("FR") || code == QLatin1String("AR"))
        return QString();
    return QStringLiteral("langue « %1 » inconnue, 'FR' ou 'AR' attendu").arg(language.toString());
}

QVariant amountInWords(const QVariantList &args, const FunctionEnv &)
{
    const QVariant &amount = args.at(0);
    // A null amount prints as empty text instead of raising an error.
    if (amount.isNull())
        return QString();
    const QString problem = languageProblem(args.at(1));
    if (!problem.isEmpty())
        throw ExpressionError{QStringLiteral("MontantEnLettres : %1").arg(problem)};
    bool ok = false;
    // Strings are trimmed before parsing. Byte arrays are refused below even when they convert.
    const double value = amount.typeId() == QMetaType::QString
                             ? amount.toString().trimmed().toDouble(&ok)
                             : amount.toDouble(&ok);
    if (!ok || amount.typeId() == QMetaType::QByteArray)
        throw ExpressionError{QStringLiteral("MontantEnLettres : « %1 » n'est pas un montant")
                                  .arg(amount.toString())};
    const bool arabic = args.at(1).toString().trimmed().toUpper() == QLatin1String("AR");
    const std::string words = arabic ? montant_en_lettres_ar(value) : montant_en_lettres_fr(value);
    // An empty result from the word conversion means the amount cannot be written; the message
    // shows it with two decimals.
    if (words.empty())
        throw ExpressionError{
            QStringLiteral("MontantEnLettres : le montant %1 ne peut pas s'écrire en lettres")
                .arg(QString::number(value, 'f', 2))};
    return QString::fromStdString(words);
}

} // namespace

void registerDocumentFunctions()
{
    registerStandardFunctions();
    // Exactly two arguments. The check lambda validates a literal second argument (index 1)
    // through the same language test and lets every other argument pass.
    registerFunction({QStringLiteral("MontantEnLettres"), 2, 2, amountInWords,
                      [](int index, const QVariant &literal) {
                          return index == 1 ? languageProblem(literal) : QString();
                      }});
}

} // namespace reports
