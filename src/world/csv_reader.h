// The CSV reader of the resource catalogues: parses one file with libcsv and hands every data
// cell, with the name of its column (taken from the first row), to a builder.
#pragma once

#include <cstdint>

struct csv_parser;

// Receives the cells of a catalogue file row by row.
class cCSVBuilder {
 public:
  virtual ~cCSVBuilder() = default;
  virtual void OnRowEnd() = 0;
  virtual void OnCell(const char* columnName, const char* text) = 0;
};

constexpr int CSV_MAX_COLUMNS = 120;
constexpr int CSV_COLUMN_NAME_SIZE = 100;
// A data cell holds at most this many bytes (plus the terminator).
constexpr int CSV_CELL_SIZE = 308;

// Reads one file in its constructor (all the builder callbacks happen there). A file that does
// not open produces no callbacks.
class CCsvFile {
 public:
  CCsvFile(const char* path, cCSVBuilder* builder);
  ~CCsvFile();
  CCsvFile(const CCsvFile&) = delete;
  CCsvFile& operator=(const CCsvFile&) = delete;

  // The libcsv callbacks.
  void Cell(const char* bytes, int size);
  void RowEnd();

 private:
  void Problem(const char* what);

  char columnNames_[CSV_MAX_COLUMNS][CSV_COLUMN_NAME_SIZE] = {};
  int32_t header_ = 1;
  int32_t column_ = 0;
  csv_parser* parser_ = nullptr;
  cCSVBuilder* builder_ = nullptr;

  const char* path_ = "";
  int headerColumns_ = 0;
  int row_ = 1;
  int problems_ = 0;
};
