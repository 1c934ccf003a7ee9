#pragma once
// Contracts that hold in every build, the optimised one included (plain
// assert and Q_ASSERT vanish under NDEBUG): a broken one is a programming
// error and throws qz::ContractBroken, which no handler traps as a bank
// error; the window runtime shows its text in a stop box.
//
//   QZ_ASSERT(scored > 0);

#include <stdexcept>
#include <string>

namespace qz {

class ContractBroken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] inline void contractBroken(const char* condition, const char* file, int line) {
    throw ContractBroken(std::string("Internal error: ") + condition + " does not hold (" + file + ":" +
                         std::to_string(line) + ")");
}

}  // namespace qz

#define QZ_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::qz::contractBroken(#condition, __FILE__, __LINE__))
