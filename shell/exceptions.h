// The error report: every exception that reaches the framework's handler is appended to the
// error log "errors.txt" as a block with the failure's address and a call-stack listing, and a
// short text is returned for the message the handler shows.
//
// The call stack is taken when the exception is thrown (a throw hook), before the stack unwinds;
// the newest throw wins. A fault the hook did not see thrown (a bare rethrow, or one whose throw a
// later throw replaced) is reported with the stack its handler captured and without an "Error
// address" line: where it was raised is not known. Addresses become "Module <source unit> Routine
// <function> Line <n> Find error: <offset>" from the executable's own debug information
// (MemCheck); the offset is from the program's load address, as 8 hexadecimal digits.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

namespace exceptions {

// Installs the throw hook (the program start calls it once).
void install();
// The error log's path; creates the file when missing. Reporting is off until this succeeded.
void setReportFile(const std::string& path);
bool reportEnabled();
// Appends the report of an exception (with an additional text when given) and returns the text
// for the message box. The kept stacks are consumed.
std::string writeErrorReport(const std::exception& error, const std::string& additional = std::string());
// Takes the caller's call stack for the next report, unless a capture is kept already; the
// handler calls it before the report, for a fault the throw hook did not see.
void captureCallStack();
// The kept call-stack text: the newest throw's, else the capture's (empty when none).
std::string callStackText();

}  // namespace exceptions

namespace MemCheck {

constexpr int kFrames = 33;

// Return addresses of the calling thread (minus one, inside the calling instruction), skipping
// `skip` innermost frames; entries past the last are 0.
void fillCallStack(uintptr_t (&frames)[kFrames], int skip);
// One line "call stack - i : <address text>" per entry with a text, up to the first 0 entry.
std::string callStackListing(const uintptr_t (&frames)[kFrames], const std::string& linePrefix);
// The address in the program's debug information; empty when it has none for it.
std::string addressText(uintptr_t address);
// 8 upper-case hexadecimal digits.
std::string hex8(uint32_t value);

}  // namespace MemCheck
