/*
 * Tests the record codec and the code page tables beneath it. The codec is checked against bytes
 * written out in hex, then by a round trip through writer and reader, then at the edges of short
 * records. The code page is checked for a lossless trip of its 256 bytes and against iconv.
 * Failures are compared by number, which a small helper takes from the thrown rt::Error.
 */
#include "runtime/codec.h"
#include "runtime/cp1252.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <iconv.h>

namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Runs f and gives the number of the rt::Error it throws, or 0 when it returns normally. Another
// exception type is not caught and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

// One field write and its expected bytes. The offset must repeat the one used inside write, since
// the comparison starts there.
struct FieldCase {
    const char* name;
    std::function<void(rt::RecordWriter&)> write;
    int offset;
    const char* bytes; // hex of the bytes from offset
};

} // namespace

TEST(Codec, WritesFieldsAsTheByteTableSays) {
    const FieldCase cases[] = {
        {"int16 -2", [](rt::RecordWriter& w) { w.i16(1, -2); }, 1, "feff"},
        {"int16 300", [](rt::RecordWriter& w) { w.i16(0, 300); }, 0, "2c01"},
        {"int32 -1", [](rt::RecordWriter& w) { w.i32(2, -1); }, 2, "ffffffff"},
        {"int32 0x12345678", [](rt::RecordWriter& w) { w.i32(0, 0x12345678); }, 0, "78563412"},
        {"single 1.5", [](rt::RecordWriter& w) { w.f32(3, 1.5f); }, 3, "0000c03f"},
        {"double -2", [](rt::RecordWriter& w) { w.f64(0, -2.0); }, 0, "00000000000000c0"},
        {"true", [](rt::RecordWriter& w) { w.boolean(4, true); }, 4, "ffff"},
        {"false", [](rt::RecordWriter& w) { w.boolean(4, false); }, 4, "0000"},
        {"text e-acute", [](rt::RecordWriter& w) { w.text(0, 1, QStringLiteral("é")); }, 0, "e9"},
        {"text padded", [](rt::RecordWriter& w) { w.text(2, 4, "po"); }, 2, "706f2020"},
        {"text cut", [](rt::RecordWriter& w) { w.text(0, 3, "abcdef"); }, 0, "616263"},
        {"euro sign", [](rt::RecordWriter& w) { w.text(0, 2, QStringLiteral("€x")); }, 0, "8078"},
        {"outside the code page", [](rt::RecordWriter& w) { w.text(0, 2, QStringLiteral("Ωa")); }, 0, "3f61"},
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps one write from hiding a stray byte of another.
        rt::RecordWriter w(8);
        c.write(w);
        const QByteArray want = hex(c.bytes);
        EXPECT_EQ(w.data().size(), 8) << c.name;
        EXPECT_EQ(w.data().mid(c.offset, want.size()).toHex(), want.toHex()) << c.name;
        // Bytes outside the field stay zero.
        QByteArray rest = w.data();
        // The replacement has the same length as the field, so the rest keeps its 8 bytes and can
        // be compared as a whole.
        rest.replace(c.offset, want.size(), QByteArray(want.size(), '\0'));
        EXPECT_EQ(rest, QByteArray(8, '\0')) << c.name;
    }
}

TEST(Codec, ReadsBackWhatWasWritten) {
    rt::RecordWriter w(30);
    // The fields lie end to end: doubles at 0 and 8, int16 at 16, int32 at 18, texts at 22 and 23
    // to 25. Bytes 26 to 29 stay untouched for the checks below.
    w.f64(0, 1.25).f64(8, -3e10).i16(16, 7).i32(18, 123456).text(22, 1, "F").text(23, 3, "ab");
    rt::RecordReader r(w.data());
    EXPECT_EQ(r.f64(0), 1.25);
    EXPECT_EQ(r.f64(8), -3e10);
    EXPECT_EQ(r.i16(16), 7);
    EXPECT_EQ(r.i32(18), 123456);
    EXPECT_EQ(r.text(22, 1), "F");
    EXPECT_EQ(r.text(23, 3), "ab "); // padding stays
    EXPECT_EQ(r.bytes(26, 4), QByteArray(4, '\0'));
    QByteArray b = w.data();
    // Four bytes from 26 end exactly at the record's length of 30.
    rt::putF32(b, 26, 1.5f);
    EXPECT_EQ(rt::getF32(b, 26), 1.5f);
    // The letter takes two bytes in UTF-8 but one in the code page, so it fits a field of width 1.
    rt::putText(b, 22, 1, "é");
    EXPECT_EQ(rt::getText(b, 22, 1), "é");
}

TEST(Codec, ReadsAndWritesPastTheRecordRaise59) {
    rt::RecordReader r(QByteArray(7, '\0'));
    // The last place where an int16 fits: 5 + 2 is 7, the record's length.
    EXPECT_EQ(errorOf([&] { r.i16(5); }), 0);
    EXPECT_EQ(errorOf([&] { r.i16(6); }), rt::errBadRecordLength);
    EXPECT_EQ(errorOf([&] { r.i32(4); }), rt::errBadRecordLength);
    EXPECT_EQ(errorOf([&] { r.f64(0); }), rt::errBadRecordLength);
    EXPECT_EQ(errorOf([&] { r.text(5, 3); }), rt::errBadRecordLength);
    EXPECT_EQ(errorOf([&] { r.text(-1, 1); }), rt::errBadRecordLength);
    rt::RecordWriter w(4);
    EXPECT_EQ(errorOf([&] { w.f32(1, 1); }), rt::errBadRecordLength);
    // The width counts, not the text: one letter in a field of 3 at offset 2 would still reach
    // byte 5 of 4.
    EXPECT_EQ(errorOf([&] { w.text(2, 3, "x"); }), rt::errBadRecordLength);
}

TEST(Cp1252, EveryByteRoundTripsAndMapsAsTheCodePage) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    const QString s = rt::fromCp1252(all);
    // Holds for the undefined codes too, because they keep a character of their own.
    EXPECT_EQ(rt::toCp1252(s), all);
    EXPECT_EQ(s.at(0x80), QChar(0x20AC));
    EXPECT_EQ(s.at(0x9C), QChar(0x0153)); // oe ligature
    EXPECT_EQ(s.at(0x9F), QChar(0x0178));
    EXPECT_EQ(s.at(0xE9), QChar(0xE9));
    EXPECT_EQ(rt::ascval(QChar(0x2019)), 0x92);
    // Omega is not in the code page, so the code of the question mark comes back.
    EXPECT_EQ(rt::ascval(QChar(0x3A9)), 63);
    EXPECT_EQ(rt::chrval(0x85), QChar(0x2026));
    // The first code beyond one byte.
    EXPECT_EQ(errorOf([] { rt::chrval(256); }), rt::errInvalidCall);
}

// The table against the C library's own converter.
TEST(Cp1252, AgreesWithIconv) {
    iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int checked = 0;
    for (int i = 0; i < 256; ++i) {
        char in = static_cast<char>(i);
        char16_t out[4] = {};
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 1, ol = sizeof out;
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) {
            // Puts the converter back into its initial state after the failure, before the next
            // byte.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue; // a code the code page leaves undefined
        }
        EXPECT_EQ(rt::chrval(i).unicode(), out[0]) << i;
        // The reverse direction, so both mappings are held to the same reference.
        EXPECT_EQ(rt::ascval(QChar(out[0])), i) << i;
        ++checked;
    }
    iconv_close(cd);
    // 256 codes less the five undefined ones. It is a lower bound because a converter may map some
    // of those five as well.
    EXPECT_GE(checked, 251);
}
