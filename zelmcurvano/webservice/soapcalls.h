#pragma once
// The SOAP client: our own small SOAP 1.1 layer (WSDL reader, HTTP
// connector, serializer, answer reader) and the routines of the generic call
// that walk the WSDL, type the parameters, send the request and read the
// answer into the answers table. The routines write window 12's model
// (state().w12), which the Qt form mirrors.
#include "runtime/errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace webservice {

// ---- Failures ---------------------------------------------------------------

// Failure numbers of the SOAP layer, raised as rt::Error. 5050 and 5054 are
// the unreachable-service codes the callers answer with message 1214; the
// others are negative platform codes shown by their eight hex digits.
enum SoapFailure : int {
    soapConnectFailed = 5050, // no connection: refused, host unknown, TLS refused, time-out, answer cut
    soapServerFailed = 5054,  // the server answered with an HTTP failure and no SOAP envelope
};
enum class SoapCause {
    connectRefused,
    hostNotFound,
    timeout,
    tlsFailed,
    httpError,     // HTTP status >= 400 without a SOAP envelope
    wsdlNotFound,  // WSDL file missing or unreadable
    wsdlInvalid,   // WSDL not well formed, a DTD, or not a WSDL 1.1 description
    answerInvalid, // answer not well formed
    answerCut,     // the peer closed before all it announced had come
    redirected     // the request was answered by a redirect, which is not followed
};
// The one table from a cause to its number (5050, 5054 or a negative code).
int soapfailurecode(SoapCause cause);
// The eight hex digits of a negative code ("800A1518"); the number as text otherwise.
QString hexcode(int number);
// Raises rt::Error with the cause's number and a plain description.
[[noreturn]] void raisesoap(SoapCause cause, const QString& detail = QString());
// The cause of a failure raised by raisesoap, in French or English, with its
// detail (the host, the address, the status): what the user is told beside
// message 1214. Empty for any other error.
QString soapfailuretext(const rt::Error& e, bool french);
// Message 1214 for an unreachable service, followed by that cause when known.
QString unreachablemessage(const rt::Error& e);
// True for a URL whose host is this machine: the user name and password go
// there over plain http without asking.
bool loopbackhost(const QUrl& url);

// ---- WSDL reader --------------------------------------------------------------

struct WsdlPart {
    QString name;     // element name
    QString type;     // XML type name without prefix ("string", "int", "double")
    QString ns;       // element name space
    int16_t position; // from 0, the order of the input parts
};
struct WsdlOperation {
    QString name, documentation, soapAction;
    QString inputElement, inputNs; // the body element written for the request
    bool wrapped = true;           // document/literal wrapped: parts are the wrapper's children
    std::vector<WsdlPart> parts;
};
struct WsdlPort {
    QString name, documentation, address; // address: soap:address location
    std::vector<WsdlOperation> operations;
};
struct WsdlService {
    QString name, documentation;
    std::vector<WsdlPort> ports;
};
struct Wsdl {
    QString location, targetNamespace;
    std::vector<WsdlService> services;
};

// Reads a WSDL 1.1 description. No DTD and no external entity is processed
// (a document with a DTD is refused). Raises rt::Error (wsdlInvalid).
Wsdl parsewsdl(const QByteArray& xml, const QString& location = QString());
// Fetches (http, https, file path or file: URL) and reads a WSDL. Raises rt::Error.
Wsdl loadwsdl(const QString& location);

// ---- Connector, serializer, reader -------------------------------------------------

// Settings of the layer in the settings file, group "webservice": "cafile"
// (extra CA certificates trusted for https), "timeout" (milliseconds, default 20000).
QString soapsetting(const QString& key, const QString& fallback = QString());

// Posts one SOAP 1.1 request (text/xml, SOAPAction quoted) and returns the
// answer body; a SOAP fault with HTTP 500 is returned, not raised. Raises rt::Error.
QByteArray soappost(const QString& endpoint, const QString& soapAction, const QByteArray& envelope);

// A typed value of a part: text, 16-bit, 32-bit, float, double; empty = no value.
using PartValue = std::optional<QVariant>;
// Writes the envelope: no encoding style; the raw header text when not empty;
// the operation's body element with each part that has a value (no operation:
// an empty body).
QByteArray buildenvelope(const QString& rawheader, const WsdlOperation* op,
                         const std::vector<PartValue>& values);
// The XML escape of &, <, >, ' and ".
QString xmlescape(const QString& text);

struct SoapChild {
    QString name, text; // local name, text content
};
struct SoapAnswer {
    bool loaded = false; // well formed and a SOAP envelope
    bool fault = false;
    QString faultstring;
    bool hasresult = false; // first element inside the first body entry
    QString resultname, resulttext;
    std::vector<SoapChild> children;
};
// Limits on what a peer may send: a larger body is cut off while it comes,
// a deeper document is refused.
constexpr qsizetype kMaxSoapBytes = qsizetype(64) << 20;
constexpr int kMaxSoapDepth = 256;
// Elements and attributes together: each costs far more to hold than the
// few bytes it takes in the document.
constexpr qint64 kMaxSoapNodes = 200000;
// Raises answerInvalid with a plain reason when the answer passes a limit.
void checksoaplimits(const QByteArray& xml);
// Reads an answer; never raises (a non-SOAP answer, or one past a limit,
// gives loaded false). The text of a child that holds elements is the texts
// it holds, one blank between each ("Point = 1.0 0.327195"). resulttext is
// set when there is one child: the result's text, which that answer shows.
SoapAnswer readanswer(const QByteArray& xml);

// The same, as the answer comes: only what readanswer gives is kept, so a
// long answer costs little more than its texts.
class AnswerReader {
  public:
    AnswerReader();
    ~AnswerReader();
    AnswerReader(const AnswerReader&) = delete;
    AnswerReader& operator=(const AnswerReader&) = delete;
    // False once nothing more needs reading: the answer passed a limit (see
    // refusal), is no SOAP envelope, or has ended.
    bool feed(QByteArrayView bytes);
    // The limit the answer passed, as a plain reason; empty when none.
    const QString& refusal() const;
    SoapAnswer finish();

  private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};
// Posts one SOAP 1.1 request as soappost does and reads the answer as it
// comes. Raises what soappost raises.
SoapAnswer soapcall(const QString& endpoint, const QString& soapAction, const QByteArray& envelope);

// Installs the routines below as window 12's step hooks.
void installsoapsteps();

// ---- WSDL walk -------------------------------------------------------------------

void newwsdlreader();
// The connect step: loads the WSDL from wsdlurl into the reader; sets connected. Raises rt::Error.
void wsdlconnect(const QString& wsdlurl);
void listservices();
void listports();
void listoperations();
void pickservice(int16_t& mode);
void pickport(int16_t& mode);
void pickoperation(int16_t& mode);
void operationparts();
void soapsteps();
void soapreplay();
void stepsready();

// ---- Parts and parameters ---------------------------------------------------------

void soapinit();
void paramentry();
void partlist();
void paramtemplate(int16_t& mode);
void paramparse();
void paramassign();

// ---- Exchange and answer ----------------------------------------------------------

// The request to the chosen port's soap:address (endpointurl), the answer into soapanswers.
void soaprawcall();
void soapresult(int16_t& query);
int16_t findinlist(const QString& text, const std::vector<QString>& list, int16_t& mode, int16_t& start);
void resulttag();
QString emptytext(const QString& text);
// Starts a run of "progsoap" afresh: querycount and soapanswers.
void soaprunstart();

} // namespace webservice
