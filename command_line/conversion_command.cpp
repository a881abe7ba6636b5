#include "command_line/conversion_command.h"

#include "conversion/amount_conversion.h"
#include "conversion/conversion_model.h"
#include "conversion/number_reading.h"
#include "conversion/program_error.h"
#include "conversion/regional_separators.h"
#include "settings/profile_file.h"
#include "settings/program_settings.h"
#include "settings/stored_properties.h"
#include "settings/stored_reads.h"
#include "shortcuts/clipboard_texts.h"

#include <QFileInfo>

namespace {

constexpr int cannotConvert = 2;

// What the engine needs from a window, where there is none: the separators of the run. There is no
// notification area, and nobody to show a message to: the command says on stderr why it refuses.
class NoWindow final : public WindowOps {
public:
    explicit NoWindow(Separators separators) : separators_(separators) {}
    Separators separators() const override { return separators_; }
    void showMessage(const QString&) override {}

private:
    Separators separators_;
};

CommandAnswer refusal(const QString& message)
{
    return {cannotConvert, {}, message};
}

QString quoted(const QString& text)
{
    return QStringLiteral("«\u00a0%1\u00a0»").arg(text);
}

// Why a settings file that exists could not be read.
QString unreadableReason(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    if (!info.isFile())
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    if (!info.isReadable())
        return QStringLiteral("vous n'avez pas le droit de le lire");
    if (info.size() > ProfileDocument::maxBytes)
        return QStringLiteral("il dépasse %1\u00a0Mio").arg(ProfileDocument::maxBytes >> 20);
    return QStringLiteral("sa lecture a échoué");
}

// The message for a rate that cannot convert: the saved one (`saved`) or the one given by --rate.
QString unusableRateMessage(const QString& rateText, QChar decimalSeparator, bool saved)
{
    const QString what =
        (saved ? QStringLiteral("le taux enregistré ") : QStringLiteral("le taux "))
        + quoted(rateText);
    if (const auto written = otherDecimalSeparator(rateText, decimalSeparator);
        written && readRate(rateText, *written)) {
        QString rewritten = rateText.trimmed();
        rewritten.replace(*written, decimalSeparator);
        const QString reason =
            QStringLiteral(" est écrit avec %1 comme séparateur décimal, et les "
                           "réglages régionaux en cours (LC_ALL, LC_NUMERIC, LANG) "
                           "attendent %2\u00a0: ")
                .arg(quoted(*written), quoted(decimalSeparator));
        if (!saved)
            return what + reason + QStringLiteral("écrivez-le %1").arg(rewritten);
        return what + reason
               + QStringLiteral("donnez le taux avec --rate %1, ou lancez tarvelle avec les "
                                "réglages régionaux sous lesquels il a été "
                                "enregistré")
                     .arg(rewritten);
    }
    if (saved)
        return what
               + QStringLiteral(" ne peut pas convertir\u00a0: donnez-en un autre dans la "
                                "fenêtre, ou avec --rate");
    return what
           + QStringLiteral(" ne peut pas convertir\u00a0: il faut un nombre plus grand que "
                            "zéro, écrit avec %1 comme séparateur décimal")
                 .arg(quoted(decimalSeparator));
}

}  // namespace

CommandAnswer convertForCommandLine(const ConversionRequest& request)
{
    const Separators separators = regionalSeparators();
    const ProfileFile file(settingsFilePath());
    if (file.unreadable())
        return refusal(QStringLiteral("le fichier de réglages %1 ne peut pas être "
                                      "lu (%2)\u00a0: le taux, la monnaie et les décimales "
                                      "enregistrés sont inconnus")
                           .arg(file.path(), unreadableReason(file.path())));

    // The model as the window holds it once shown: a first run's values, then the restore.
    NoWindow window(separators);
    ConversionModel model(window);
    if (!file.existed())
        model.applyFirstRunDefaults(separators);
    const BooleanControl noTooltipSwitch{[] { return true; }, [](bool) {}};
    restoreStoredProperties(file.document(), mainWindowSection,
                            storedProperties(model, noTooltipSwitch));
    try {
        model.storedValuesRestored();
    } catch (const ProgramError&) {
        // The saved amounts overflow at the saved rate: the window's error box. The amount asked
        // for is converted below, and refused only if it overflows too.
    }

    const std::optional<long double> amount = readNumber(request.amount, separators.decimal);
    if (!amount)
        return refusal(quoted(request.amount)
                       + QStringLiteral(" n'est pas un montant (séparateur décimal\u00a0: "
                                        "%1)")
                             .arg(quoted(separators.decimal)));

    if (request.rateText) {
        if (!readRate(*request.rateText, separators.decimal))
            return refusal(unusableRateMessage(*request.rateText, separators.decimal, false));
        model.rateText = *request.rateText;
    } else if (const std::optional<QString> saved =
                   readStoredValue(file.document(), mainWindowSection, u"Edit1_Text");
               saved && !readRate(*saved, separators.decimal)) {
        // The window would put its default rate in with a message; a rate the user saved is not
        // replaced without a word. With none saved, the restore has put the default in, as the
        // window does.
        return refusal(unusableRateMessage(*saved, separators.decimal, true));
    }

    const std::optional<Conversion> conversion =
        model.convert(*amount, separators, request.currency);
    if (!conversion)
        return refusal(QStringLiteral("aucune monnaie n'est choisie dans la fenêtre\u00a0: "
                                      "dites celle du montant avec --from francs ou --from euros"));
    if (!conversion->converted)
        return refusal(QStringLiteral("la conversion de %1 sort de l'étendue des nombres")
                           .arg(quoted(request.amount)));
    const bool fromFrancs = conversion->currency == Currency::francs;
    const QString& francs = fromFrancs ? conversion->amount : *conversion->converted;
    const QString& euros = fromFrancs ? *conversion->converted : conversion->amount;
    return {
        0,
        *copyText(Shortcut::copySentence, conversion->currency, francs, euros, separators.thousands)
            + u'\n',
        {}};
}
