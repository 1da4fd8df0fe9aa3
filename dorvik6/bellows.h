#pragma once
// The bellows of a folding camera: the record the bellows application works
// on, its two camera presets and the computations on its fold tables. All
// lengths are millimetres, held as single floats.
#include <QString>
#include <array>
#include <cstdint>

namespace dorvik {

constexpr int maxFolds = 35;

// Fold types, stored as floats in the record.
enum FoldType { foldUndefined = 0, foldOut = 1, foldIn = 2, foldSpecialOut = 10, foldSpecialIn = 11 };

struct Fold {
    float value = 0;
    float type = 0;
};

struct BellowsRecord {
    QString name;    // at most 27 characters
    float focal = 0; // in fact the extension of the bellows
    int32_t unused3 = 0;
    float extfactor = 0;
    float censide = 0, centop = 0;     // centre lengths of the side and top sections
    float extraside = 0, extratop = 0; // lengths used to attach to the frames
    float unused9 = 0;
    float frontwidth = 0; // the front frame is square
    float kept11 = 0, kept12 = 0;
    float rearwidth = 0;
    float kept14 = 0;
    float rearheight = 0;
    int32_t folds = 0; // n, 1 to 35
    float intersides = 0;
    float gap = 0;                       // inter-ribs gap g
    std::array<Fold, maxFolds + 1> side; // entry k is fold k; entry 0 unused
    std::array<Fold, maxFolds + 1> top;
};

// The tables rebuilt from a record, index 1..n.
struct FoldTables {
    std::array<float, maxFolds + 1> cumtop{}, cumside{};
    std::array<float, maxFolds + 1> topin{}, topout{}, sidein{}, sideout{};
    float toptotal = 0, sidetotal = 0;
};

// The library's bellows data, kept between calls of the application.
struct BellowsData {
    BellowsRecord current;
    FoldTables tables;
    float worktop = 0, workside = 0; // centre lengths being adjusted by the spin buttons
    QString proposedDescription;
};
BellowsData& bellows();

// A preset record: 0 the empty record ("user defined"), 1 and 2 the two
// cameras; any other number the empty record.
BellowsRecord presetRecord(int preset);
// The camera list of the application, entries 0..6.
QString cameraName(int entry);
constexpr int cameraCount = 7;

// The number of folds a record's tables are read to, within 0..35.
int foldCount(const BellowsRecord& r);
// A fold type to the nearest integer.
int foldKind(float type);

// Rebuilds the cumulative and partial tables and the totals of a record.
void recalcfolds(const BellowsRecord& r, FoldTables& t);
// Loads a preset into the current record with its derived values (centre,
// extra lengths, extension factor, proposed description).
void applypreset(int preset);

// The extension test of the top against the side section, from the working
// centre lengths: ok when the two extensions differ by at most 3 mm.
struct Coherence {
    double etop = 0, eside = 0;
    bool ok = false;
};
constexpr double bellowsTolerance = 3.0;
Coherence coherencecheck(const BellowsRecord& r, float worktop, float workside);

// The fold check: totals against centre lengths (exactly), extra lengths
// against g/2 + first fold (within 0.001).
struct FoldCheck {
    bool top = false, side = false, extratop = false, extraside = false;
    bool ok() const { return top && side && extratop && extraside; }
};
FoldCheck foldcheck(const BellowsRecord& r, const FoldTables& t);

} // namespace dorvik
