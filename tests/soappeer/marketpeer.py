"""The market-data provider's stand-in for the tests (mounted by soappeer.py):
a quote service at /xRealTime.asmx and a currency service at
/xcurrencies.asmx, each checking the authentication header (namespace NS,
user USER, password PASSWORD) and putting an error text in the answer's
first item for bad credentials, an unknown symbol or an unknown code."""
from spyne import Boolean, ComplexModel, ServiceBase, Unicode, rpc

NS = "https://provider.test/services/"
TNS = "https://provider.test/market"
USER = "trader"
PASSWORD = "s&<e>'c\"t"


class Header(ComplexModel):
    __namespace__ = NS
    Username = Unicode
    Password = Unicode
    Varivu = Unicode


def refused(ctx):
    h = ctx.in_header
    if h is None or h.Username != USER or h.Password != PASSWORD or h.Varivu:
        return "Invalid user or password: RegistrationError"
    return None


QUOTE_FIELDS = ("Outcome", "Message", "Identity", "Delay", "Symbol", "Name", "Date", "Time", "Open",
                "High", "Low", "Last", "Volume", "Change", "PercentChange", "Previous", "Bid",
                "BidSize", "Ask", "AskSize", "Exchange", "Notes")


class RealQuote(ComplexModel):
    __namespace__ = TNS
    _type_info = [(f, Unicode) for f in QUOTE_FIELDS]


def quote_for(symbol):
    last = "%.2f" % (10.0 * len(symbol) + 0.5)
    values = dict(Outcome="Success", Message="", Identity="IP", Delay="0", Symbol=symbol,
                  Name=symbol + " Inc", Date="12/16/2026", Time="10:30", Open="1", High="2",
                  Low="0.5", Last=last, Volume="300", Change="0.1", PercentChange="1%",
                  Previous="1", Bid="1", BidSize="10", Ask="2", AskSize="20", Exchange="NYSE",
                  Notes="past item 20")
    return values


class XRealTime(ServiceBase):
    __in_header__ = Header

    @rpc(Unicode, Unicode, Boolean, _returns=RealQuote)
    def GetRealQuote(ctx, Source, Symbol, IncludeChart):
        bad = refused(ctx)
        if bad:
            return RealQuote(Outcome=bad)
        if Source != "INET" or IncludeChart is not False:
            return RealQuote(Outcome="Bad request arguments: Error")
        symbol = Symbol or ""
        if symbol == "BAD":
            return RealQuote(Outcome="Symbol not found: Error", Symbol=symbol)
        if symbol == "NONE":
            return None  # an answer without a result
        if symbol == "LOUD":
            return RealQuote(Outcome="Delisted ERROR", Symbol=symbol)
        values = quote_for(symbol)
        if symbol == "FIVE":
            values = {f: values[f] for f in QUOTE_FIELDS[:5]}
        return RealQuote(**values)


CURRENCIES = [("USD", "US Dollar"), ("EUR", "Euro"), ("DEM", "German Mark, please use EUR"),
              ("GBP", "British Pound"), ("JPY", "Japanese Yen"), ("CHF", "Swiss Franc")]
LIST_TEXT = " ".join(code + name for code, name in CURRENCIES) + " ZZZ"


class CrossRate(ComplexModel):
    __namespace__ = TNS
    _type_info = [(f, Unicode) for f in ("Outcome", "Message", "Identity", "Delay", "From", "To",
                                         "Rate", "Date", "Time")]


class CurrencyList(ComplexModel):
    __namespace__ = TNS
    _type_info = [(f, Unicode) for f in ("Outcome", "Message", "Identity", "List")]


RATES = {"USD": 1.0, "EUR": 0.8, "GBP": 0.7, "JPY": 150.0, "CHF": 0.9}


class XCurrencies(ServiceBase):
    __in_header__ = Header

    @rpc(Unicode, Unicode, _returns=CrossRate)
    def GetRealTimeCrossRate(ctx, From, To):
        bad = refused(ctx)
        if bad:
            return CrossRate(Outcome=bad)
        if From not in RATES or To not in RATES:
            return CrossRate(Outcome="Unknown currency: Error", From=From, To=To)
        return CrossRate(Outcome="Success", Message="", Identity="IP", Delay="0", From=From, To=To,
                         Rate="%.4f" % (RATES[To] / RATES[From]), Date="12/16/2026", Time="10:30")

    @rpc(_returns=CurrencyList)
    def listcurrencies(ctx):
        bad = refused(ctx)
        if bad:
            return CurrencyList(Outcome=bad)
        return CurrencyList(Outcome="Success", Message="", Identity="IP", List=LIST_TEXT)


def market_apps(make_app):
    """The two services by path, made with soappeer's application maker."""
    return {"/xRealTime.asmx": make_app([XRealTime], "XRealTime", TNS),
            "/xcurrencies.asmx": make_app([XCurrencies], "XCurrencies", TNS)}
