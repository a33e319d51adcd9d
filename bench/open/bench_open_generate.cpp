// Writes an agency-scale data file for the opening benchmark: 500 vehicles, 9 999 clients,
// 2 000 companies, 80 000 contracts over three years, running costs, invoices and expenses.
// The values go through the same storage rules as the program's own writes, in one transaction.
//   bench_open_generate <file>
#include "data/rowwriter.h"
#include "data/schema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Builds a synthetic agency data file in a temporary ".part" file and renames it over the target
// only if schema creation, every insert and the commit succeed. main opens one SQLite connection,
// starts a single transaction, creates the schema and calls fill, which writes table after table
// through Inserter objects, each wrapping a data::RowWriter and reporting its errors to stderr. A
// Gen seeded with a fixed value makes every random choice, and all dates are placed relative to
// today, so runs differ only by date. fill keeps the vehicles and company contracts it has written
// in memory, so later tables refer only to registrations, codes and contract numbers that already
// exist.
constexpr int kVehicles = 500;
constexpr int kClients = 9999;
constexpr int kCompanies = 2000;
constexpr int kPrivateContracts = 60000;
// Private and company contracts are drawn together, 80 000 in all; after the draw, indices from
// kPrivateContracts upward are the company ones.
constexpr int kCompanyContracts = 20000;
constexpr int kRunningCosts = 50000;
constexpr int kInvoices = 10000;
// kInvoiceLines / kInvoices uses integer division: 30 000 / 10 000 gives three lines per invoice,
// and any remainder is dropped.
constexpr int kInvoiceLines = 30000;
constexpr int kExpenses = 10000;
constexpr int kReservations = 300;
constexpr int kDrivers = 12;

// Every failure is reported through here; fill then stops at the first failing insert, and main
// rolls the whole transaction back.
void report(const QString &msg)
{
    std::fprintf(stderr, "bench_open_generate: %s\n", qPrintable(msg));
}

// One prepared INSERT per table (values stored exactly as the program stores them); errors are
// reported as they happen.
class Inserter
{
public:
    // Construction never fails: an invalid writer is only reported here.
    Inserter(const QSqlDatabase &db, const QString &table)
        : m_writer(db, table)
    {
        if (!m_writer.isValid())
            report(m_writer.error());
    }
    // A false return is passed straight up by fill, which abandons the rest of the generation.
    bool add(const QVariantList &values)
    {
        if (m_writer.insert(values))
            return true;
        report(m_writer.error());
        return false;
    }

private:
    data::RowWriter m_writer;
};

// Name, city and job lists are drawn from uniformly by Gen::pick.
const QStringList kSurnames = {
    "MEZIANE", "BOUDIAF",  "HAMIDI",   "CHERIF", "BENSALEM", "KHELIFI", "ZERROUKI", "TOUATI",
    "SAIDI",   "BELKACEM", "HADDAD",   "OUALI",  "MANSOURI", "BENALI",  "LARBI",    "AIT AHMED",
    "BOUZID",  "DJEBBAR",  "KACI",     "REBAI",  "SLIMANI",  "TALEB",   "YAHIAOUI", "ZIANI",
    "AMRANI",  "BRAHIMI",  "CHAOUCHE", "FERHAT", "GUENDOUZ", "HAMDI",   "O'NEIL",   "MEBARKI"};
const QStringList kFirstNames = {"AHMED",  "SAMIRA", "YACINE",  "NADIA",  "RACHID",   "AMINA",
                                 "MOURAD", "LEILA",  "FARID",   "KARIM",  "SAMIA",    "NABIL",
                                 "LINA",   "OMAR",   "SOFIANE", "HOURIA", "MUSTAPHA", "DJAMILA",
                                 "REDA",   "SALIMA", "WALID",   "FATIMA", "ISMAIL",   "MERIEM"};
const QStringList kCities = {"ALGER",       "BLIDA",   "ORAN",   "TIZI OUZOU", "SETIF",
                             "CONSTANTINE", "BEJAIA",  "ANNABA", "MEDEA",      "BOUIRA",
                             "BATNA",       "TLEMCEN", "CHLEF",  "JIJEL",      "BISKRA"};
const QStringList kJobs = {"COMMERCANT", "ENSEIGNANT", "INGENIEUR", "MEDECIN",       "ENTREPRENEUR",
                           "ETUDIANT",   "COMPTABLE",  "CHAUFFEUR", "FONCTIONNAIRE", "AVOCAT"};
// price is copied into the vehicle row, along with its multiples by 6, 22 and 250, and it is
// charged per day on contracts and invoice lines.
struct Model
{
    const char *type, *mode, *carb;
    int forc, places, price;
};
// Vehicle i takes kModels[i % 10], so the 500 vehicles cycle through the ten models, 50 vehicles
// each.
const Model kModels[] = {
    {"BERLINE", "RENAULT SYMBOL", "ESSENCE", 5, 5, 4500},
    {"CITADINE", "HYUNDAI I10", "ESSENCE", 4, 5, 3500},
    {"BERLINE", "PEUGEOT 301", "GASOIL", 6, 5, 5500},
    {"SUV", "DACIA DUSTER", "GASOIL", 7, 5, 7500},
    {"BERLINE", "VOLKSWAGEN JETTA", "GASOIL", 7, 5, 8000},
    {"CITADINE", "KIA PICANTO", "ESSENCE", 4, 4, 3200},
    {"UTILITAIRE", "RENAULT KANGOO", "GASOIL", 6, 2, 6000},
    {"BERLINE", "TOYOTA COROLLA", "ESSENCE", 7, 5, 7000},
    {"CITADINE", "SEAT IBIZA", "ESSENCE", 5, 5, 4800},
    {"SUV", "HYUNDAI TUCSON", "GASOIL", 8, 5, 9500},
};
const QStringList kColours = {"BLANC", "ROUGE", "GRIS", "NOIR", "BLEU", "ARGENT"};
const QStringList kCostKinds = {"VIDANGE",   "LAVAGE",   "PNEUMATIQUES", "PLAQUETTES DE FREIN",
                                "CARBURANT", "BATTERIE", "ASSURANCE",    "CONTROLE TECHNIQUE"};
const QStringList kExpenseKinds = {"LOYER",     "ELECTRICITE", "SALAIRES", "FOURNITURES DE BUREAU",
                                   "TELEPHONE", "EAU",         "IMPOTS",   "PUBLICITE"};

// All random values come from one seeded generator, so each draw depends on every earlier one:
// adding or reordering a draw in fill changes all the data that follows.
class Gen
{
public:
    explicit Gen(quint32 seed)
        : m_rng(seed)
    {}
    // bounded(hi - lo + 1) gives 0 to hi - lo, so between(1, 100) yields 1 to 100 with both ends
    // included; it requires hi >= lo.
    int between(int lo, int hi) { return lo + int(m_rng.bounded(hi - lo + 1)); } // inclusive
    // chance(20) is true when the draw falls in 1 to 20, which is 20 of the 100 possible draws.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // The list must not be empty, because between(0, -1) would be asked for a range below its
    // lower bound.
    const QString &pick(const QStringList &list) { return list.at(between(0, list.size() - 1)); }
    // Digit strings keep their leading zeros, unlike a formatted number.
    QString digits(int n)
    {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i)
            s += QLatin1Char(char('0' + between(0, 9)));
        return s;
    }
    // The result is always ten characters: "0", then 5, 6 or 7, then eight digits, for example
    // "0612345678".
    QString phone() { return QStringLiteral("0") + QString::number(between(5, 7)) + digits(8); }

private:
    QRandomGenerator m_rng;
};

// A ~50 KB uncompressed picture, like the scanned logos agencies keep in their record.
QByteArray logoBmp()
{
    // Every channel stays within 0 to 255. At x = 159 and y = 105, red is 0x1f + 79, green is 0x4e
    // + 105 = 183, and blue is at most 0x79 + 63 = 184.
    QImage img(160, 106, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(0x1f + x / 2, 0x4e + y, 0x79 + ((x ^ y) & 0x3f)));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

// n is zero-padded to four digits, so code("S\\", 7) gives the prefix followed by "0007". Values
// above 9999 would simply get more digits.
QString code(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// For i = 3 this gives "10291-213-25". The product i * 97 is reduced modulo 89000 before 10000 is
// added, and it stays distinct for i up to 917, so the 500 registrations never repeat.
QString registration(int i)
{
    // nnnnn-1yy-ww: serial, vehicle class and year, province
    return QStringLiteral("%1-%2%3-%4")
        .arg(10000 + i * 97 % 89000, 5, 10, QLatin1Char('0'))
        .arg(1 + i % 2)
        .arg(10 + i % 15, 2, 10, QLatin1Char('0'))
        .arg(QStringList{"16", "09", "31", "25", "06", "15"}.at(i % 6));
}

// One drawn contract: the start date used for sorting and numbering, and which table it goes to.
struct Contract
{
    QDate start;
    bool company;
};

// Returns false at the first failing insert and leaves the transaction for the caller to roll
// back.
bool fill(QSqlDatabase &db)
{
    Gen g(20240601);
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-3);
    // span is the number of days in the last three years, so first.addDays(between(0, span)) lands
    // between first and today, both included.
    const int span = int(first.daysTo(today));
    // at turns a date into a stored date-time at the given hour, midnight by default.
    auto at = [](const QDate &d, int hour = 0) { return QVariant(QDateTime(d, QTime(hour, 0))); };

    // The single agency row, with values given by position. The logo column receives the generated
    // bitmap.
    Inserter agence(db, QStringLiteral("Agence"));
    if (!agence.add({"SAHEL AUTO LOCATION",
                     "Location de véhicules",
                     "BENALI",
                     "Karim",
                     "12, boulevard Zighoud Youcef, Alger Centre",
                     "098716012345678",
                     "16B1234567",
                     "16012345678",
                     "604101",
                     "Location de véhicules sans chauffeur et avec chauffeur",
                     "001234567890123",
                     "0020001234567890123456",
                     "BNA 605",
                     "023-45-67-89",
                     "0550-12-34-56",
                     "0661-98-76-54",
                     "023 45 67 90",
                     logoBmp(),
                     QVariant(),
                     "ALGER"}))
        return false;
    Inserter passe(db, QStringLiteral("Passe"));
    if (!passe.add({QString(), 7}))
        return false;
    Inserter socPro(db, QStringLiteral("Soc_fac_pro"));
    if (!socPro.add({"SARL TRANS-SAHARA", "ZONE INDUSTRIELLE ROUIBA ALGER"}))
        return false;

    struct Vehicle
    {
        QString mate;
        int price;
    };
    // The vehicles are kept in memory so that contracts, reservations, running costs and invoices
    // can name registrations that exist.
    QVector<Vehicle> vehicles;
    Inserter vehicule(db, QStringLiteral("vehicule"));
    for (int i = 0; i < kVehicles; ++i) {
        const Model &m = kModels[i % std::size(kModels)];
        const QString mate = registration(i);
        vehicles.append({mate, m.price});
        const double km = g.between(5000, 250000);
        const QDate insEnd = today.addDays(g.between(-20, 340));
        const QDate inspEnd = today.addDays(g.between(-20, 340));
        // Roughly 3 % of vehicles are retired. The flag is stored inverted, and it also forces the
        // later boolean to false.
        const bool retired = g.chance(3);
        if (!vehicule.add({m.type,
                           m.mode,
                           g.pick(kColours),
                           m.forc,
                           m.carb,
                           m.places,
                           QVariant(),
                           QStringLiteral("VF1") + g.digits(14),
                           !retired,
                           m.price,
                           m.price * 6,
                           m.price * 22,
                           m.price * 250,
                           g.chance(10) ? QVariant("CARROSSERIE A REVOIR") : QVariant(),
                           km - 5000,
                           10000,
                           km,
                           km + g.between(-500, 9500),
                           km - 20000,
                           60000,
                           km,
                           km + g.between(0, 60000),
                           QVariant(),
                           !retired && g.chance(90),
                           1000,
                           2000,
                           at(insEnd.addYears(-1)),
                           at(insEnd),
                           at(inspEnd.addYears(-1)),
                           at(inspEnd),
                           15,
                           15,
                           mate}))
            return false;
    }

    Inserter client(db, QStringLiteral("client"));
    // Clients are numbered from 1, giving P\0001 to P\9999. Later tables draw between(1,
    // kClients), so they only name codes that exist.
    for (int i = 1; i <= kClients; ++i) {
        const QString city = g.pick(kCities);
        // Birth dates run from 1950 over up to 18 000 days. The licence comes at least 18 years
        // after birth, and the identity card two years before the licence.
        const QDate born = QDate(1950, 1, 1).addDays(g.between(0, 18000));
        const QDate licence = born.addYears(18).addDays(g.between(0, 3000));
        // When the 30 % chance holds, the passport number, its date and its place are filled
        // together; otherwise all three are left empty.
        const bool passport = g.chance(30);
        if (!client.add(
                {code("P\\", i),
                 g.pick(kSurnames),
                 g.pick(kFirstNames),
                 born.toString(QStringLiteral("dd/MM/yyyy")),
                 city,
                 QStringLiteral("%1 RUE %2 %3").arg(g.between(1, 200)).arg(g.pick(kSurnames), city),
                 g.pick(kJobs),
                 QString(),
                 g.phone(),
                 g.chance(20) ? g.phone() : QString(),
                 QString(),
                 passport ? g.digits(9) : QString(),
                 passport ? at(licence.addYears(5)) : QVariant(),
                 passport ? QStringLiteral("DAIRA ") + city : QString(),
                 g.digits(9),
                 at(licence),
                 QStringLiteral("DAIRA ") + city,
                 g.chance(90) ? QStringLiteral("B") : QStringLiteral("C"),
                 QStringLiteral("10") + g.digits(9),
                 at(licence.addYears(-2)),
                 QStringLiteral("APC ") + city,
                 g.pick(kFirstNames),
                 g.chance(50) ? g.pick(kSurnames) : QString()}))
            return false;
    }

    Inserter societe(db, QStringLiteral("Societe"));
    static const QStringList forms = {"SARL", "EURL", "SPA", "SNC"};
    // Companies are coded S\0001 to S\2000, the range that contracts and reservations draw from.
    for (int i = 1; i <= kCompanies; ++i) {
        const QString form = g.pick(forms);
        const QString city = g.pick(kCities);
        if (!societe.add({code("S\\", i), form,
                          QStringLiteral("%1 %2 %3").arg(form, g.pick(kSurnames)).arg(i),
                          g.digits(15), QStringLiteral("ZONE INDUSTRIELLE ") + city,
                          g.digits(2) + QStringLiteral("B") + g.digits(7), g.digits(15),
                          QStringLiteral("0") + g.digits(8), QStringLiteral("0") + g.digits(8)}))
            return false;
    }

    Inserter chauffeur(db, QStringLiteral("Chauffeur"));
    // Drivers are coded "001" to "012", the same three-digit form that contracts use when they
    // name a driver.
    for (int i = 1; i <= kDrivers; ++i)
        if (!chauffeur.add({QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), g.pick(kSurnames),
                            g.pick(kFirstNames),
                            QDate(1970, 1, 1)
                                .addDays(g.between(0, 9000))
                                .toString(QStringLiteral("dd/MM/yyyy")),
                            g.pick(kCities), QStringLiteral("CITE DES FLEURS"), g.digits(9),
                            QStringLiteral("10/01/2010"), QStringLiteral("DAIRA"), g.phone()}))
            return false;

    // Contracts are numbered yy/nnnnn in date order, one sequence per year for both tables.
    QVector<Contract> contracts;
    contracts.reserve(kPrivateContracts + kCompanyContracts);
    // Dates are drawn first and sorted afterwards, so that numbers can be handed out in date
    // order.
    for (int i = 0; i < kPrivateContracts + kCompanyContracts; ++i)
        contracts.append({first.addDays(g.between(0, span)), i >= kPrivateContracts});
    std::sort(contracts.begin(), contracts.end(),
              [](const Contract &a, const Contract &b) { return a.start < b.start; });
    Inserter contratCli(db, QStringLiteral("CONTRAT_CLI"));
    Inserter contratSoc(db, QStringLiteral("contrat_soc"));
    struct CompanyContract
    {
        QString cod, soc;
        QDate start;
    };
    QVector<CompanyContract> companyContracts;
    // The counter resets when the year changes. The last contract of one year ends a sequence, and
    // the first of the next year gets yy/00001. Both tables share this sequence, so a code is
    // never repeated across them.
    int year = 0, number = 0;
    for (const Contract &c : std::as_const(contracts)) {
        if (c.start.year() != year) {
            year = c.start.year();
            number = 0;
        }
        const QString cod = QStringLiteral("%1/%2")
                                .arg(year % 100, 2, 10, QLatin1Char('0'))
                                .arg(++number, 5, 10, QLatin1Char('0'));
        const Vehicle &v = vehicles.at(g.between(0, kVehicles - 1));
        const int days = g.between(1, 21);
        // About 2 % of contracts are still open: they get an end mileage of 0.0 and a 0 in the
        // following numeric field.
        const bool open = g.chance(2);
        const double kmStart = g.between(5000, 250000);
        // For example, a 10-day contract at 200 km a day ends at kmStart + 2000.
        const QVariant kmEnd = open ? 0.0 : kmStart + days * g.between(60, 300);
        const QString driver =
            g.chance(10) ? QStringLiteral("%1").arg(g.between(1, kDrivers), 3, 10, QLatin1Char('0'))
                         : QString();
        const QString where = g.pick(kCities);
        // The first fourteen values are shared by both contract tables. Index 2 is a placeholder
        // that is then replaced by the client or company code.
        QVariantList row = {cod,
                            v.mate,
                            QString(),
                            QStringLiteral("ALGER"),
                            where,
                            at(c.start),
                            at(c.start.addDays(days)),
                            QStringLiteral("09:00"),
                            QStringLiteral("18:00"),
                            double(v.price),
                            double(v.price) * days,
                            at(c.start),
                            driver,
                            g.chance(15) ? QStringLiteral("RAS") : QString()};
        // The company table takes days before the mileages, while the client table takes them
        // after, so the two trailing orders differ to match each table.
        if (c.company) {
            row[2] = code("S\\", g.between(1, kCompanies));
            // Company contracts are stored in sorted order, and the invoices below rely on that
            // order.
            companyContracts.append({cod, row[2].toString(), c.start});
            row << days << kmStart << kmEnd << (open ? 0 : g.between(10, 60)) << 0;
            if (!contratSoc.add(row))
                return false;
        } else {
            row[2] = code("P\\", g.between(1, kClients));
            row << kmStart << kmEnd << (open ? 0 : g.between(10, 60)) << days << 0;
            if (!contratCli.add(row))
                return false;
        }
    }

    Inserter reservation(db, QStringLiteral("reservation"));
    for (int i = 0; i < kReservations; ++i) {
        const QDate d = today.addDays(g.between(-10, 90));
        // About 80 % of reservations are made by clients and the rest by companies.
        const QString who = g.chance(80) ? code("P\\", g.between(1, kClients))
                                         : code("S\\", g.between(1, kCompanies));
        if (!reservation.add({vehicles.at(g.between(0, kVehicles - 1)).mate, who, at(d),
                              at(d.addDays(g.between(1, 15))), QString(), QString(),
                              g.chance(20) ? QStringLiteral("SIEGE BEBE") : QString()}))
            return false;
    }

    Inserter costs(db, QStringLiteral("Voiture_consomation"));
    // The amount is between(5, 3200) * 10, which gives 50 to 32 000 in steps of 10.
    for (int i = 0; i < kRunningCosts; ++i)
        if (!costs.add({vehicles.at(g.between(0, kVehicles - 1)).mate, g.pick(kCostKinds),
                        at(first.addDays(g.between(0, span))),
                        QStringLiteral("GARAGE ") + g.pick(kCities), g.between(5, 3200) * 10}))
            return false;

    // Invoices of company contracts, in date order: a header and three lines each.
    Inserter header(db, QStringLiteral("Date_facture"));
    Inserter line(db, QStringLiteral("Facture"));
    const int linesPerInvoice = kInvoiceLines / kInvoices;
    // Invoices restart numbering per year with their own four-digit counter. It fits because about
    // 3 300 invoices fall in each year.
    year = number = 0;
    for (int i = 0; i < kInvoices; ++i) {
        // The index is i * 20000 / 10000 = 2 * i, so every second company contract gets an
        // invoice, from index 0 to 19 998. The dates rise with i, so the numbers follow the date
        // order.
        const CompanyContract &cc = companyContracts.at(i * kCompanyContracts / kInvoices);
        const QDate d = cc.start;
        if (d.year() != year) {
            year = d.year();
            number = 0;
        }
        const QString cod = QStringLiteral("%1/%2")
                                .arg(year % 100, 2, 10, QLatin1Char('0'))
                                .arg(++number, 4, 10, QLatin1Char('0'));
        const QString &soc = cc.soc;
        // The lines are written first, and the header then stores their summed total, both as a
        // number and in words.
        qint64 total = 0;
        for (int k = 0; k < linesPerInvoice; ++k) {
            const Vehicle &v = vehicles.at(g.between(0, kVehicles - 1));
            const int days = g.between(1, 30);
            total += qint64(v.price) * days;
            if (!line.add({cod, at(d), soc, v.mate, 1, v.price, days, qint64(v.price) * days}))
                return false;
        }
        // The last value links the invoice to the company contract it bills.
        if (!header.add({cod, at(d), soc, total,
                         QStringLiteral("Arrêtée la présente facture à la somme de %1 dinars "
                                        "algériens.")
                             .arg(total),
                         QString(), cc.cod}))
            return false;
    }

    Inserter pro(db, QStringLiteral("Facure_pro"));
    // Five rows, for vehicles 0, 37, 74, 111 and 148.
    for (int i = 0; i < 5; ++i) {
        const Vehicle &v = vehicles.at(i * 37);
        if (!pro.add({v.mate, 1, v.price, g.between(1, 10)}))
            return false;
    }

    Inserter kinds(db, QStringLiteral("Tbale_charg"));
    for (const QString &k : kExpenseKinds)
        if (!kinds.add({k}))
            return false;
    Inserter charge(db, QStringLiteral("Charge"));
    // Expenses are numbered 1 to 10 000. between(1000, 20000000) / 100.0 gives amounts from 10.00
    // to 200 000.00 with cents.
    for (int i = 1; i <= kExpenses; ++i)
        if (!charge.add({i, g.pick(kExpenseKinds), at(first.addDays(g.between(0, span))),
                         g.between(1000, 20000000) / 100.0,
                         g.chance(50) ? QStringLiteral("PAIEMENT PAR CHEQUE") : QString()}))
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_open_generate <file>\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const QString target = args.at(1);
    // Everything is written to the side file first, so a failed run never leaves a partial file
    // under the target name. Any leftover side file is removed before starting.
    const QString work = target + QStringLiteral(".part");
    QFile::remove(work);
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
        db.setDatabaseName(work);
        if (db.open()) {
            QString err;
            // Schema and rows go into one transaction, so that they are committed together or not
            // at all.
            db.transaction();
            ok = data::createSchema(db, &err);
            if (!ok)
                report(err);
            // The && chain runs fill only after the schema succeeds, and commits only after fill
            // succeeds.
            ok = ok && fill(db);
            ok = ok && db.commit();
            if (!ok)
                db.rollback();
            // The connection is closed and db goes out of scope before removeDatabase, so Qt is
            // not asked to remove a connection that is still in use.
            db.close();
        } else {
            report(db.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
    if (!ok) {
        QFile::remove(work);
        return 1;
    }
    // The target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::rename(work, target)) {
        report(QStringLiteral("cannot write %1").arg(target));
        return 1;
    }
    // Reports the size in MB (1 048 576 bytes) and the elapsed time in seconds.
    std::printf("%s: %.1f MB written in %.1f s\n", qPrintable(target),
                QFileInfo(target).size() / 1048576.0, timer.elapsed() / 1000.0);
    return 0;
}
