#pragma once
// The command words of the equation and series generators.
namespace series {

void installcommands();

} // namespace series
