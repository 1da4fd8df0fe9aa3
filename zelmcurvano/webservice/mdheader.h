#pragma once
// The market-data provider's authentication header and the SOAP client the
// market-data commands share: initialised from a WSDL address, an operation
// called by name with positional arguments, the result as the child elements
// of the operation's result element.
#include "zelmcurvano/webservice/soapcalls.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace webservice {

// Settings of the market-data commands, group "webservice" of Quorvane.ini:
// "quotewsdl", "currencywsdl" (both must be https), "providerdomain" (shown
// in the introductions) and "headerns" (the header's namespace).
QString quotewsdl();
QString currencywsdl();
QString providerdomain();
QString headernamespace();

// What a header handler writes through: the toolkit's serializer, reduced to
// its raw-XML write.
struct SoapSerializer {
    QString raw;
    int writes = 0;
    void writeXML(const QString& text) {
        raw += text;
        ++writes;
    }
};

// Writes the provider's authentication header into every request.
class clientheaderhandler {
  public:
    void Username(const QString& v) { user_ = v; }
    void Password(const QString& v) { password_ = v; }
    void Varivu(const QString& v) { varivu_ = v; }
    bool willWriteHeaders() const { return true; }
    void WriteHeaders(SoapSerializer& serializer) const;
    bool ReadHeader() const { return false; }
    // The header as written, with the namespace of the setting.
    QString headertext() const;

  private:
    QString user_, password_, varivu_;
};

// The failure codes the market-data handlers compare by eight hex digits.
constexpr int codeInvalidArg = int(0x80070057u); // host refused or gave no answer, or not https
constexpr int codeFail = int(0x80004005u);       // the secure connection failed
constexpr int codeNoMoreData = int(0x80070055u);
// Raises codeInvalidArg for an address that is not https: credentials never go in clear.
void requirehttps(const QString& address);
// Maps a failure of the SOAP layer onto the handlers' numbers; other numbers pass.
int marketcode(const rt::Error& e);

// The high-level client.
class SoapClient {
  public:
    // Loads the description (https only); empty service and port take the
    // first ones with an address. Raises rt::Error.
    void mssoapinit(const QString& wsdl, const QString& service = QString(), const QString& port = QString(),
                    const QString& wsml = QString());
    void setheaderhandler(std::shared_ptr<clientheaderhandler> h) { handler_ = std::move(h); }
    // Calls the operation by name; the arguments go onto its parts in order.
    // Returns the children of the result element. Raises rt::Error.
    std::vector<SoapChild> call(const QString& operation, const std::vector<QVariant>& args);
    const QByteArray& lastrequest() const { return lastrequest_; }

  private:
    std::shared_ptr<clientheaderhandler> handler_;
    std::optional<WsdlPort> port_;
    QByteArray lastrequest_;
};

// The children of the first element inside the answer's first body entry.
// Raises rt::Error for an answer that is not a SOAP envelope or a fault.
std::vector<SoapChild> resultnodes(const QByteArray& answer);

} // namespace webservice
