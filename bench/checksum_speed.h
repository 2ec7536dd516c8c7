#pragma once
// The speed of the checksum that every change takes of the files it writes.
#include <cstddef>

namespace trelin::bench {

// Hashes `mebibytes` MiB of bytes twice over, in pieces of 1 MiB (a file read through) and of
// 64 bytes (the lines a writer adds), and prints each speed as a `name: value` line. 0 on success.
int MeasureChecksum(std::size_t mebibytes);

}  // namespace trelin::bench
