// Build-time tool: writes the empty template data file (location.NEW) and the demo data folder.
//   autelia-mkdata --template <file>
//   autelia-mkdata --demo <file>
#include "data/rowwriter.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

// Prints the message to stderr, prefixed with the tool's name, and returns false. This lets
// callers write `ok || fail(msg)` and get false in both cases.
bool fail(const QString &msg)
{
    std::fprintf(stderr, "autelia-mkdata: %s\n", qPrintable(msg));
    return false;
}

// Uses one writer per row. The values form a positional list, one per column in the table's order.
// A failed insert prints the writer's error and yields false.
bool insertRow(QSqlDatabase &db, const QString &table, const QVariantList &values)
{
    data::RowWriter writer(db, table);
    return writer.insert(values) || fail(writer.error());
}

// Paints a 240×120 logo for the agency row: an amber disc on dark blue with a stylised car (a bar
// and two wheels) and two lines of bold text. The result is encoded as BMP bytes.
QByteArray logoBmp()
{
    QImage img(240, 120, QImage::Format_RGB32);
    img.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawEllipse(QPoint(60, 60), 42, 42);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(110, 20, 130, 80), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("SAHEL\nAUTO"));
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(35, 72, 85, 72);
    p.drawEllipse(QPoint(45, 78), 6, 6);
    p.drawEllipse(QPoint(75, 78), 6, 6);
    // Ends painting before the image is encoded, so that every stroke is in the saved bytes.
    p.end();
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the encoded BMP needs no temporary file.
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

// A simple side view of a car in the vehicle's colour, so the lists show a photo.
QByteArray carBmp(const QColor &body, const QString &label)
{
    // The body and the cabin are two rounded rectangles in the body colour, with two dark wheels
    // below them. The label is centred in the bottom 16 pixel rows.
    QImage img(200, 120, QImage::Format_RGB32);
    img.fill(QColor(0xe8, 0xee, 0xf3));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(20, 50, 160, 35), 10, 10);
    p.drawRoundedRect(QRectF(55, 28, 85, 32), 10, 10);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPointF(55, 88), 14, 14);
    p.drawEllipse(QPointF(145, 88), 14, 14);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    p.drawText(QRect(0, 104, 200, 16), Qt::AlignCenter, label);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

// Every date is an offset in days from the day the tool runs. The alert cases described below
// therefore hold whenever the demo file is built. Returns false at the first insert that fails,
// leaving the rollback to main.
bool fillDemo(QSqlDatabase &db)
{
    const QDate today = QDate::currentDate();
    // Turns a day offset into midnight of that day. For example, day(-3) is 00:00 three days ago
    // and day(0) is today at 00:00.
    auto day = [&](int offset) { return QVariant(today.addDays(offset).startOfDay()); };

    // The single agency row. The logo picture is the eighteenth value and is followed by an empty
    // one.
    if (!insertRow(db, QStringLiteral("Agence"),
                   {QStringLiteral("SAHEL AUTO LOCATION"),
                    QStringLiteral("Location de véhicules"),
                    QStringLiteral("BENALI"),
                    QStringLiteral("Karim"),
                    QStringLiteral("12, boulevard Zighoud Youcef, Alger Centre"),
                    QStringLiteral("09871601234567"),
                    QStringLiteral("16B1234567"),
                    QStringLiteral("16012345678"),
                    QStringLiteral("604101"),
                    QStringLiteral("Location de véhicules sans chauffeur et avec chauffeur"),
                    QStringLiteral("001234567890123"),
                    QStringLiteral("0020001234567890123456"),
                    QStringLiteral("BNA 605"),
                    QStringLiteral("023-45-67-89"),
                    QStringLiteral("0550-12-34-56"),
                    QStringLiteral("0661-98-76-54"),
                    QStringLiteral("023 45 67 90"),
                    logoBmp(),
                    QVariant(),
                    QStringLiteral("ALGER")}))
        return false;

    // jou feeds the row directly and, multiplied by 6, 22 and 250, three more columns. The oil and
    // chain alerts are in kilometres, and the insurance and inspection alerts in days. insEnd and
    // inspEnd are days from today. despo is false for the two vehicles that have an open contract
    // below.
    struct Car
    {
        const char *type, *mode, *coul;
        int forc;
        const char *carb;
        int places, jou;
        double km, oilNext, chainNext;
        int oilAlert, chainAlert;
        int insEnd, insAlert, inspEnd, inspAlert;
        bool choix, despo;
        const char *mate;
    };
    // The Peugeot's insEnd of 10 and the Toyota's inspEnd of 5 fall inside their 15-day warnings,
    // and the Hyundai's 30 550 km is within 1 000 km of its 31 000 due.
    const Car cars[] = {
        {"BERLINE", "RENAULT SYMBOL", "BLANC", 5, "ESSENCE", 5, 4500, 48200, 52000, 90000, 1000,
         2000, 200, 15, 150, 15, true, true, "01234-118-16"},
        {"CITADINE", "HYUNDAI I10", "ROUGE", 4, "ESSENCE", 5, 3500, 30550, 31000, 60000, 1000, 2000,
         300, 15, 120, 15, true, true, "04567-119-16"},
        {"BERLINE", "PEUGEOT 301", "GRIS", 6, "GASOIL", 5, 5500, 61000, 70000, 95000, 1000, 2000,
         10, 15, 210, 15, true, true, "11223-120-16"},
        {"SUV", "DACIA DUSTER", "NOIR", 7, "GASOIL", 5, 7500, 22100, 30000, 70000, 1000, 2000, 250,
         15, 90, 15, true, false, "22334-121-16"},
        {"BERLINE", "VOLKSWAGEN JETTA", "BLEU", 7, "GASOIL", 5, 8000, 75400, 80000, 120000, 1000,
         2000, 180, 15, 60, 15, true, false, "33445-118-31"},
        {"CITADINE", "KIA PICANTO", "BLANC", 4, "ESSENCE", 4, 3200, 15800, 20000, 50000, 1000, 2000,
         330, 15, 300, 15, true, true, "44556-122-16"},
        {"UTILITAIRE", "RENAULT KANGOO", "BLANC", 6, "GASOIL", 2, 6000, 98200, 105000, 100000, 1000,
         2000, 160, 15, 140, 15, true, true, "55667-117-09"},
        {"BERLINE", "TOYOTA COROLLA", "ARGENT", 7, "ESSENCE", 5, 7000, 120300, 125000, 150000, 1000,
         2000, 40, 15, 5, 15, false, true, "66778-115-16"},
    };
    // The picture colour is looked up by the colour text. A colour missing from this map is drawn
    // grey.
    const QHash<QString, QColor> kBodyColours = {
        {QStringLiteral("BLANC"), QColor(0xfa, 0xfa, 0xfa)},
        {QStringLiteral("ROUGE"), QColor(0xc0, 0x20, 0x20)},
        {QStringLiteral("GRIS"), QColor(0x90, 0x90, 0x90)},
        {QStringLiteral("NOIR"), QColor(0x20, 0x20, 0x20)},
        {QStringLiteral("BLEU"), QColor(0x20, 0x50, 0xb0)},
        {QStringLiteral("ARGENT"), QColor(0xc8, 0xc8, 0xd0)}};
    for (const Car &c : cars) {
        // The identifier is "VF1" followed by the plate's hash modulo 100 000 000, padded to eight
        // digits. Each maintenance block follows the pattern km − 5 000, a fixed figure (10 000
        // for oil, 60 000 for the chain), km, then the due mileage. For the Hyundai, the oil block
        // is 25 550, 10 000, 30 550, 31 000. Each start date is 365 days before its end date.
        if (!insertRow(db, QStringLiteral("vehicule"),
                       {QString::fromUtf8(c.type),
                        QString::fromUtf8(c.mode),
                        QString::fromUtf8(c.coul),
                        c.forc,
                        QString::fromUtf8(c.carb),
                        c.places,
                        QVariant(),
                        QStringLiteral("VF1%1").arg(qHash(QByteArray(c.mate)) % 100000000, 8, 10,
                                                    QLatin1Char('0')),
                        c.choix,
                        c.jou,
                        c.jou * 6,
                        c.jou * 22,
                        c.jou * 250,
                        QVariant(),
                        c.km - 5000,
                        10000,
                        c.km,
                        c.oilNext,
                        c.km - 5000,
                        60000,
                        c.km,
                        c.chainNext,
                        carBmp(kBodyColours.value(QString::fromUtf8(c.coul), Qt::gray),
                               QString::fromUtf8(c.mode)),
                        c.despo,
                        c.oilAlert,
                        c.chainAlert,
                        day(c.insEnd - 365),
                        day(c.insEnd),
                        day(c.inspEnd - 365),
                        day(c.inspEnd),
                        c.insAlert,
                        c.inspAlert,
                        QString::fromUtf8(c.mate)}))
            return false;
    }
    // Every row of the alert block shows: two vehicles out, the oil change of the Hyundai
    // (30 550 km, due at 31 000, warned 1 000 km before), the chain of the Kangoo (98 200 km,
    // due at 100 000, warned 2 000 km before), the Peugeot's insurance ending in 10 days and the
    // Toyota's inspection in 5, both with a 15-day warning.

    const char *clients[][10] = {
        {"MEZIANE", "AHMED", "12/03/1980", "ALGER", "12 RUE DIDOUCHE MOURAD ALGER", "COMMERCANT",
         "0550112233", "123456789", "B", "MOHAMED"},
        {"BOUDIAF", "SAMIRA", "05/07/1988", "BLIDA", "CITE 500 LOGTS BLIDA", "ENSEIGNANTE",
         "0661223344", "234567891", "B", "ALI"},
        {"HAMIDI", "YACINE", "23/11/1992", "ORAN", "45 BD DE L'ALN ORAN", "INGENIEUR", "0770334455",
         "345678912", "B", "OMAR"},
        {"CHERIF", "NADIA", "14/02/1985", "TIZI OUZOU", "RUE ABANE RAMDANE TIZI OUZOU", "MEDECIN",
         "0551445566", "456789123", "B", "SAID"},
        {"BENSALEM", "RACHID", "30/09/1978", "SETIF", "CITE EL HIDHAB SETIF", "ENTREPRENEUR",
         "0662556677", "567891234", "C", "LAKHDAR"},
        {"KHELIFI", "AMINA", "08/06/1995", "CONSTANTINE", "RUE LARBI BEN MHIDI CONSTANTINE",
         "ETUDIANTE", "0771667788", "678912345", "B", "HOCINE"},
        {"ZERROUKI", "MOURAD", "19/01/1983", "BEJAIA", "QUARTIER SGHIR BEJAIA", "COMPTABLE",
         "0552778899", "789123456", "B", "AHMED"},
        {"TOUATI", "LEILA", "27/04/1990", "ANNABA", "CITE SEYBOUSE ANNABA", "PHARMACIENNE",
         "0663889900", "891234567", "B", "KAMEL"},
        {"O'NEIL", "PATRICK", "02/12/1975", "DUBLIN", "HOTEL EL AURASSI ALGER", "CONSULTANT",
         "0774990011", "912345678", "B", "SEAN"},
        {"SAIDI", "FARID", "11/10/1987", "MEDEA", "RUE DE LA REPUBLIQUE MEDEA", "CHAUFFEUR",
         "0553001122", "102345678", "D", "RABAH"},
    };
    // Customer codes are "P\" plus a four-digit number, so the first row is P\0001. The contracts,
    // reservations and invoices below refer to these exact texts.
    int n = 0;
    for (const auto &c : clients) {
        ++n;
        // Both dates go further back with each row: customer 1 gets 2 030 and 1 520 days ago. The
        // eighteenth value is "10" followed by the customer's ID number, for example 10123456789.
        if (!insertRow(db, QStringLiteral("client"),
                       {QStringLiteral("P\\%1").arg(n, 4, 10, QLatin1Char('0')),
                        QString::fromUtf8(c[0]),
                        QString::fromUtf8(c[1]),
                        QString::fromUtf8(c[2]),
                        QString::fromUtf8(c[3]),
                        QString::fromUtf8(c[4]),
                        QString::fromUtf8(c[5]),
                        QString(),
                        QString::fromUtf8(c[6]),
                        QString(),
                        QString(),
                        QString(),
                        QVariant(),
                        QString(),
                        QString::fromUtf8(c[7]),
                        day(-2000 - n * 30),
                        QStringLiteral("DAIRA %1").arg(QString::fromUtf8(c[3])),
                        QString::fromUtf8(c[8]),
                        QStringLiteral("10%1").arg(c[7]),
                        day(-1500 - n * 20),
                        QStringLiteral("APC %1").arg(QString::fromUtf8(c[3])),
                        QString::fromUtf8(c[9]),
                        QString()}))
            return false;
    }

    const char *companies[][8] = {
        {"SARL", "SARL TRANS-SAHARA", "099916000123456", "ZONE INDUSTRIELLE ROUIBA ALGER",
         "16B0987654", "000916098765432", "023856677", "023856678"},
        {"EURL", "EURL BATIMED", "098531000654321", "CITE DJAMEL ORAN", "31B0456789",
         "000831045678912", "041335566", "041335567"},
        {"SPA", "SPA AGRO-EST", "097725000987654", "ROUTE DE BATNA CONSTANTINE", "25B0321654",
         "000725032165498", "031924455", "031924456"},
    };
    // Companies get codes S\0001 to S\0003 in the same way, and the company contracts,
    // reservations and invoices use them.
    n = 0;
    for (const auto &c : companies) {
        ++n;
        if (!insertRow(db, QStringLiteral("Societe"),
                       {QStringLiteral("S\\%1").arg(n, 4, 10, QLatin1Char('0')),
                        QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]),
                        QString::fromUtf8(c[3]), QString::fromUtf8(c[4]), QString::fromUtf8(c[5]),
                        QString::fromUtf8(c[6]), QString::fromUtf8(c[7])}))
            return false;
    }

    const char *drivers[][6] = {
        {"001", "LARBI", "MUSTAPHA", "15/05/1979", "ALGER", "0550778899"},
        {"002", "AIT AHMED", "SOFIANE", "22/08/1986", "TIZI OUZOU", "0661889900"},
        {"003", "BELKACEM", "NOUREDDINE", "03/03/1982", "BOUIRA", "0772990011"},
    };
    // Driver codes such as "001" are what the contracts below put in their driver column. Each
    // driver's card value is built from the code, for example P-001.
    for (const auto &d : drivers)
        if (!insertRow(db, QStringLiteral("Chauffeur"),
                       {QString::fromUtf8(d[0]), QString::fromUtf8(d[1]), QString::fromUtf8(d[2]),
                        QString::fromUtf8(d[3]), QString::fromUtf8(d[4]),
                        QStringLiteral("CITE DES FLEURS"), QStringLiteral("P-%1").arg(d[0]),
                        QStringLiteral("10/01/2010"), QStringLiteral("DAIRA"),
                        QString::fromUtf8(d[5])}))
            return false;

    // Contract numbers are the two-digit year, a slash and a five-digit counter. k runs across
    // both contract tables, so private contracts get 00001 to 00004 and company contracts 00005
    // and 00006, with none repeated.
    const QString yy = today.toString(QStringLiteral("yy"));
    auto cont = [&](int k) {
        return QStringLiteral("%1/%2").arg(yy).arg(k, 5, 10, QLatin1Char('0'));
    };
    // Closed contracts, then the two open ones (vehicles 4 and 5 are out).
    struct Contract
    {
        const char *mate, *who;
        int start, days;
        double price, kmStart, kmEnd;
        const char *driver;
    };
    // A start is in days from today. A kmEnd of 0 marks a contract that is still open: the Duster
    // started 3 days ago for 6 days, so it is due back in 3.
    const Contract privateContracts[] = {
        {"01234-118-16", "P\\0001", -60, 5, 4500, 46800, 47600, ""},
        {"04567-119-16", "P\\0002", -40, 3, 3500, 29900, 30250, ""},
        {"11223-120-16", "P\\0003", -25, 7, 5500, 59800, 61000, "001"},
        {"22334-121-16", "P\\0004", -3, 6, 7500, 22100, 0, ""},
    };
    const Contract companyContracts[] = {
        {"44556-122-16", "S\\0001", -30, 10, 3200, 15000, 15800, "002"},
        {"33445-118-31", "S\\0002", -2, 14, 8000, 75400, 0, "003"},
    };
    int k = 0;
    for (const Contract &c : privateContracts) {
        ++k;
        // The total is the price times the days, for example 4 500 × 5 = 22 500. An open contract
        // writes 0 in both the end-mileage column and the column after it, which closed ones fill
        // with 40.
        if (!insertRow(db, QStringLiteral("CONTRAT_CLI"),
                       {cont(k), QString::fromUtf8(c.mate), QString::fromUtf8(c.who),
                        QStringLiteral("ALGER"), QStringLiteral("ORAN"), day(c.start),
                        day(c.start + c.days), QStringLiteral("09:00"), QStringLiteral("18:00"),
                        c.price, c.price * c.days, day(c.start), QString::fromUtf8(c.driver),
                        QStringLiteral("RAS"), c.kmStart, c.kmEnd ? QVariant(c.kmEnd) : QVariant(0),
                        c.kmEnd ? 40 : 0, c.days, 0}))
            return false;
    }
    for (const Contract &c : companyContracts) {
        ++k;
        // The company table puts the day count before the start mileage, whereas the private table
        // puts it after the mileage columns. The column order differs between the two tables.
        if (!insertRow(db, QStringLiteral("contrat_soc"),
                       {cont(k), QString::fromUtf8(c.mate), QString::fromUtf8(c.who),
                        QStringLiteral("ALGER"), QStringLiteral("SETIF"), day(c.start),
                        day(c.start + c.days), QStringLiteral("08:30"), QStringLiteral("17:00"),
                        c.price, c.price * c.days, day(c.start), QString::fromUtf8(c.driver),
                        QStringLiteral("RAS"), c.days, c.kmStart,
                        c.kmEnd ? QVariant(c.kmEnd) : QVariant(0), c.kmEnd ? 35 : 0, 0}))
            return false;
    }

    // Reservations ahead, one of them starting today (a row of the alert block).
    const struct
    {
        const char *mate, *who;
        int start, days;
        const char *obs;
    } reservations[] = {
        {"01234-118-16", "P\\0002", 2, 3, "SIEGE BEBE"},
        {"11223-120-16", "S\\0001", 4, 7, ""},
        {"44556-122-16", "P\\0003", 0, 3, ""},
        {"04567-119-16", "S\\0002", 9, 5, "LIVRAISON A L'AEROPORT"},
    };
    // The reservation with start 0 begins today and is the alert row mentioned above. Each end
    // date is the start plus the length, for example day(5) for the 2 + 3 reservation.
    for (const auto &r : reservations)
        if (!insertRow(db, QStringLiteral("reservation"),
                       {QString::fromUtf8(r.mate), QString::fromUtf8(r.who), day(r.start),
                        day(r.start + r.days), QString(), QString(), QString::fromUtf8(r.obs)}))
            return false;

    // These kind names are exactly the texts the charge rows below use.
    for (const char *kind :
         {"LOYER", "ELECTRICITE", "SALAIRES", "FOURNITURES DE BUREAU", "TELEPHONE"})
        if (!insertRow(db, QStringLiteral("Tbale_charg"), {QString::fromUtf8(kind)}))
            return false;
    const struct
    {
        const char *kind;
        int day;
        double amount;
        const char *obs;
    } charges[] = {
        {"LOYER", -45, 60000, "LOYER DU MOIS"},
        {"ELECTRICITE", -30, 8450.5, "FACTURE SONELGAZ"},
        {"SALAIRES", -15, 150000, "DEUX AGENTS"},
        {"TELEPHONE", -5, 3200.75, "ALGERIE TELECOM"},
    };
    n = 0;
    // The first value is numbered by the pre-increment, 1 to 4, in list order.
    for (const auto &c : charges)
        if (!insertRow(
                db, QStringLiteral("Charge"),
                {++n, QString::fromUtf8(c.kind), day(c.day), c.amount, QString::fromUtf8(c.obs)}))
            return false;
    const struct
    {
        const char *mate, *kind;
        int day;
        double amount;
    } costs[] = {
        {"01234-118-16", "VIDANGE", -50, 4500},
        {"11223-120-16", "PNEUMATIQUES", -20, 32000},
        {"04567-119-16", "LAVAGE", -10, 800},
        {"55667-117-09", "PLAQUETTES DE FREIN", -8, 6500},
    };
    // Each cost row is tied to a vehicle by its plate text, and all four share the same garage
    // name.
    for (const auto &c : costs)
        if (!insertRow(db, QStringLiteral("Voiture_consomation"),
                       {QString::fromUtf8(c.mate), QString::fromUtf8(c.kind), day(c.day),
                        QStringLiteral("GARAGE CENTRAL"), c.amount}))
            return false;
    // Billing: two invoices (a company and a private customer) and a pro-forma in progress.
    const struct
    {
        const char *number;
        int day;
        const char *who, *mate;
        int qtt, price, days;
    } invoiceLines[] = {
        {"01/2025", -28, "S\\0001", "44556-122-16", 1, 3200, 10},
        {"01/2025", -28, "S\\0001", "01234-118-16", 1, 4500, 5},
        {"02/2025", -55, "P\\0001", "01234-118-16", 1, 4500, 5},
    };
    // The first two lines share one invoice number, so that invoice has two lines. Each line's
    // last value is the price times the days, for example 3 200 × 10 = 32 000. The invoice numbers
    // are fixed and do not follow `today`.
    for (const auto &l : invoiceLines)
        if (!insertRow(db, QStringLiteral("Facture"),
                       {QString::fromUtf8(l.number), day(l.day), QString::fromUtf8(l.who),
                        QString::fromUtf8(l.mate), l.qtt, l.price, l.days, l.price * l.days}))
            return false;
    // The pro-forma header is one company's name and address, followed by a single line for the
    // Peugeot 301's plate.
    if (!insertRow(db, QStringLiteral("Soc_fac_pro"),
                   {QStringLiteral("SARL TRANS-SAHARA"),
                    QStringLiteral("ZONE INDUSTRIELLE ROUIBA ALGER")}) ||
        !insertRow(db, QStringLiteral("Facure_pro"), {QStringLiteral("11223-120-16"), 2, 5500, 3}))
        return false;
    // The last insert's result is the result of the whole fill.
    return insertRow(db, QStringLiteral("Passe"), {QString(), 7});
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts for the demo logo
    const QStringList args = app.arguments();
    // A wrong argument count or an unknown mode exits with 2, apart from the exit code 1 of the
    // failures below.
    if (args.size() != 3 ||
        (args.at(1) != QLatin1String("--template") && args.at(1) != QLatin1String("--demo"))) {
        std::fprintf(stderr, "usage: autelia-mkdata --template|--demo <file>\n");
        return 2;
    }
    const QString target = args.at(2);
    // The file is built under a ".part" name, and any leftover from an earlier run is removed so
    // that SQLite starts from an empty database.
    const QString work = target + QStringLiteral(".part");
    QFile::remove(work);
    bool ok = true;
    {
        // The connection is named "mk" so that removeDatabase can drop it by that name. The block
        // makes sure the QSqlDatabase object is destroyed before that call.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
        db.setDatabaseName(work);
        // fail always returns false, so this exits with 1.
        if (!db.open())
            return fail(db.lastError().text()) ? 0 : 1;
        QString err;
        // The schema and the demo rows go into one transaction and are committed only if every
        // step succeeded. On failure the work file is deleted anyway.
        db.transaction();
        ok = data::createSchema(db, &err) || fail(err);
        if (ok && args.at(1) == QLatin1String("--demo"))
            ok = fillDemo(db);
        // The commit is attempted only when everything before it succeeded.
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mk"));
    if (!ok) {
        QFile::remove(work);
        return 1;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first. The
    // target only ever receives a fully written file.
    QFile::remove(target);
    // As above, fail yields false, so the exit code is 1.
    if (!QFile::rename(work, target))
        return fail(QStringLiteral("cannot write %1").arg(target)) ? 0 : 1;
    return 0;
}
