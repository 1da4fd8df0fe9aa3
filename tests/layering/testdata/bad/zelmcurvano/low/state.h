#pragma once
// The State of the low folder.
