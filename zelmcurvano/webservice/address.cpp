#include "zelmcurvano/webservice/address.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/webservice/soapcalls.h"
#include "zelmcurvano/webservice/state.h"

namespace webservice {

namespace {

struct Demo {
    const char* path;
    const char* description; // English, French
    const char* french;
};

// The prompt speaks one language throughout: the user's.
const Demo demos[18] = {
    {"/calculator.asmx", "simple arithmetic", "arithmétique simple"},
    {"/CurrencyConvertor.asmx", "currency convertor", "convertisseur de devises"},
    {"/ConvertTemperature.asmx", "temperature convertor", "convertisseur de températures"},
    {nullptr, "BMI calculator", "calcul de l'indice de masse corporelle"},
    {"/MassSpecAPI.asmx", "Massspec api", "api Massspec"},
    {"/DictService/DictService.asmx", "aonaware dictservice", "dictservice aonaware"},
    {"/ws/Ip2countryws.asmx", "gives country from IP address", "pays d'une adresse IP"},
    {"/airport.asmx", "airport information", "informations sur les aéroports"},
    {"/astronomy/astronomy.asmx", "sunrise & sunset for a given location & a given date",
     "lever et coucher du soleil en un lieu et à une date donnés"},
    {"/Malaika-Consultants/ZipCodeDistance.asmx", "distance between 2 US zip codes",
     "distance entre 2 codes postaux des États-Unis"},
    {"/Malaika-Consultants/ZipCodeLookup.asmx", "gives information on a zip code",
     "informations sur un code postal"},
    {"/AJAXEngine/S02_AJAXCoreSamples/OrteLookup.asmx",
     "retrieves name of german cities starting with a specific string",
     "noms des villes allemandes commençant par un texte donné"},
    {"/webservices/LocalTime.asmx", "local time for a specific US zip code",
     "heure locale d'un code postal des États-Unis"},
    {"/WeatherWS/Weather.asmx", "cdyne weather service", "service météo cdyne"},
    {"/webservices/weather.asmx", "US city weather forecast", "prévisions météo d'une ville des États-Unis"},
    {"/API.asmx", "composite material analysis", "analyse de matériaux composites"},
    {"/stockquote.asmx", "stock exchange quotation", "cotation en bourse"},
    {"/WeatherWS/Weather.asmx", "meteo forecasts", "prévisions météo"},
};

// Rows that share a server read one setting: 2, 3, 8, 17; 10, 11; 14, 18.
int servergroup(int row) {
    switch (row) {
    case 3:
    case 8:
    case 17: return 2;
    case 11: return 10;
    case 18: return 14;
    default: return row;
    }
}

using core::msg;

} // namespace

void wfiles(const QString& kind) {
    State& s = state();
    const bool wsdl = kind == QLatin1String("wsdl");
    if (!wsdl && kind != QLatin1String("wsml")) return;
    QString t = s.w12.text2.trimmed();
    if (t.startsWith(QLatin1Char('\\')) || t.startsWith(QLatin1Char('/'))) t.remove(0, 1);
    QString prefix;
    if (!t.contains(QLatin1String("localhost"))) {
        const QString a = s.intranetaddr.trimmed();
        if (!a.isEmpty()) prefix = a + QLatin1Char('/');
    }
    auto last4 = [](const QString& x) { return x.right(4).toUpper(); };
    if (wsdl) {
        if (t.endsWith(QLatin1String(".asmx"))) t += QStringLiteral("?WSDL");
        if (last4(t) != QLatin1String("WSDL")) t += QStringLiteral(".wsdl");
    } else {
        if (t.endsWith(QLatin1String(".asmx"))) t += QStringLiteral("?WSML");
        if (last4(t) == QLatin1String("WSDL")) t = t.left(t.size() - 4) + QStringLiteral("wsml");
        if (last4(t) != QLatin1String("WSML")) t += QStringLiteral(".wsml");
    }
    const QString http = QStringLiteral("http://");
    // An https address stays as typed: it must not become "http://https://...".
    if (t.startsWith(QLatin1String("https://"))) {
    } else if (t.startsWith(http)) {
        if (s.connmode == 0 && !prefix.isEmpty() && !t.contains(prefix)) t.insert(http.size(), prefix);
    } else if (s.connmode == 1) {
        t = http + t;
    } else {
        t = http + (prefix.isEmpty() || t.contains(prefix) ? QString() : prefix) + t;
    }
    (wsdl ? s.wsdlurl : s.wsmlurl) = t;
}

int16_t fnstart(int16_t n, const QString& text) {
    const QString marker = (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
                           QString::number(std::abs(int(n))) + QStringLiteral(" : ");
    return int16_t(text.indexOf(marker) + 1);
}

QString demoserver(int row) {
    return soapsetting(QStringLiteral("demoserver%1").arg(servergroup(row)), QStringLiteral("localhost"));
}

QString demorow(int row) {
    if (row < 1 || row > 18) return {};
    const Demo& d = demos[row - 1];
    QString path = d.path ? QString::fromLatin1(d.path) : QString();
    if (!d.path)
        path = QStringLiteral("/web-services/unit-convertors/") +
               soapsetting(QStringLiteral("bmiserverno"), QStringLiteral("1")) +
               QStringLiteral("/BMI/Service.asmx");
    return QStringLiteral(" %1 : http://%2%3 : %4")
        .arg(row)
        .arg(demoserver(row), path,
             core::french() ? QString::fromUtf8(d.french) : QString::fromLatin1(d.description));
}

QString demotitle() {
    return core::tr2("Services soap de démonstration", "Demonstration soap services");
}

QString demoprompt() {
    const bool fr = core::french();
    const QString crlf = QStringLiteral("\r\n");
    QString p =
        (fr ? QStringLiteral("services soap disponibles :") : QStringLiteral("soap services available :")) +
        crlf + crlf;
    for (int row = 1; row <= 18; ++row) p += demorow(row) + crlf;
    return p + (fr ? QStringLiteral("Veuillez sélectionner le numéro svp (1 à 18)")
                   : QStringLiteral("Please select the number (1 to 18)"));
}

void democlick() {
    State& s = state();
    const QString prompt = demoprompt();
    rt::LibDialogRequest r;
    r.exportname = QStringLiteral("inputqueryu10");
    const QString& lang = core::state().lang;
    r.lang = int16_t(lang.isEmpty() ? 70 : lang.at(0).unicode());
    auto put = [&](const QString& t, int n) {
        for (int i = 0; i < n; ++i) r.record.push_back(i < t.size() && i < n - 1 ? t.at(i).unicode() : 0);
    };
    put(demotitle(), 51);
    put(prompt, 1751);
    put(QStringLiteral("1"), 11);
    rt::LibDialogReply rep;
    if (rt::libDialogSeam().installed()) {
        rep = rt::libDialogSeam().ask(r);
    } else {
        // The companion library's own query, its three arrays laid end to end.
        std::vector<int16_t> codes(r.record.begin(), r.record.end());
        rep.result = core::dorvik().inputqueryu10(codes.data(), codes.data() + 51, codes.data() + 51 + 1751);
        rep.record.assign(codes.begin(), codes.end());
    }
    if (rep.result != 1) return;
    QString typed;
    for (size_t i = 51 + 1751; i < rep.record.size() && i < 51 + 1751 + 11; ++i)
        if (rep.record[i] > 0) typed += QChar(char16_t(rep.record[i]));
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // Anything but a whole number of the 16-bit range counts as no row.
    const int16_t row = ok && n >= -32768 && n <= 32767 ? int16_t(n) : int16_t(-32768);
    if (row == 0 || !ok) {
        s.w12.text2.clear();
        text2change();
        return;
    }
    const int16_t at = fnstart(row, prompt);
    if (at == 0) {
        s.w12.text2.clear();
    } else {
        const QString marker = QStringLiteral(" %1 : ").arg(row);
        const int from = at - 1 + int(marker.size());
        const int to = prompt.indexOf(QStringLiteral(" : "), from);
        s.w12.text2 = prompt.mid(from, to < 0 ? -1 : to - from);
    }
    text2change();
    if (at == 0 || s.w12.demohint) return;
    s.w12.demohint = true;
    core::showmsg(0, msg(1248), 64, QStringLiteral("information"));
}

} // namespace webservice
