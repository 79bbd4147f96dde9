#pragma once

// A pair and its REXS file: the model to save, and the pair a model gives
// back. The program's own file gives back exactly the design it saved; a
// file of another program is taken as if its values were typed into the
// windows, so that the windows' rules and messages judge them.

#include "model/gear_pair_state.h"
#include "pair/pair_rexs.h"
#include "pair/rexs_model.h"

#include <cstddef>
#include <optional>
#include <string>

namespace trovana {

// Where REXS files are read and written: the disk, through the program's
// codecs (picture/rexs_file.h), or what a test puts in its place.
class RexsStore {
public:
    virtual ~RexsStore() = default;
    virtual RexsFileReading read(const std::string& path) = 0;
    // Why the file was not written; none when it was.
    virtual std::optional<std::string> write(const std::string& path, const RexsModel& model) = 0;
    // The time a file is written, as REXS wants it.
    virtual std::string now() = 0;
};

// The model of the pair as it stands, dated `date`: its results completed
// for the file (the path of contact) on a copy. None with the reason in
// `refusal` when a floating-point fault stops the completion.
std::optional<RexsModel> pairModelToSave(const GearPairState& pair, const std::string& date, std::string& refusal);

// What opening a model gives: the pair, or why there is none; and, for a
// file of another program, what the program took the defaults for and any
// other remark, in one message.
struct PairOpening {
    std::optional<GearPairState> pair;
    std::string refusal;
    std::string remarks;
    bool ownFile = false;
};

// The pair of the cylindrical stage at place `stage` (from 0) of the model.
// The program's own file: the design saved, checked by the limits of the
// windows' fields and recomputed (pairOfDesign). Another program's: the
// default pair, then the file's values as if typed, in this order (the
// angles before the tip diameters, which accepting them clears): the teeth,
// the module, the helix and pressure angles and the hand, the addenda, the
// tip clearances (from the addenda of the tools), the shifts, the root
// roundings (the tools' tip radii), the chamfers and protuberances of the
// rack tools, the shaper cutter of a ring gear, the face width, the tip
// diameters that differ from the ones the clearances give, the backlash. A
// value refused by its window refuses the file with that window's message
// after the component, attribute and value; so does a tip diameter that
// lies below the root.
PairOpening pairFromModel(const RexsModel& model, std::size_t stage);

}  // namespace trovana
