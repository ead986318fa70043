#include "world/csv_reader.h"

#include <csv.h>

#include <cstring>

#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/strings.h"

namespace {

// Every data cell is copied here and terminated before it is handed on.
char g_cellBuffer[CSV_CELL_SIZE];

// libcsv's state while inside a field; with the quoted flag it means a quote is still open.
constexpr int CSV_STATE_FIELD_BEGUN = 2;

// Problems reported per file before the rest are only counted.
constexpr int CSV_PROBLEM_LINES = 8;

void cellCallback(void* bytes, size_t size, void* data) {
  static_cast<CCsvFile*>(data)->Cell(static_cast<const char*>(bytes), bytes ? int(size) : 0);
}

void rowCallback(int, void* data) {
  static_cast<CCsvFile*>(data)->RowEnd();
}

}  // namespace

CCsvFile::CCsvFile(const char* path, cCSVBuilder* builder) : builder_(builder) {
  path_ = path ? path : "";
  parser_ = new csv_parser;
  if (csv_init(parser_, 0) != 0) {
    delete parser_;
    parser_ = nullptr;
    logPrintf("%s: the CSV parser could not be set up\n", path_);
    return;
  }
  if (!path || !path[0]) return;
  unsigned char* data = nullptr;
  int size = fileReadAll(path, &data);
  if (size <= 0 || !data) {
    if (!fileExists(path)) logPrintf("CSV file not found: %s\n", path_);
    if (data) memFree(data);
    return;
  }
  // Deviation: the whole file is parsed (not only its first 50000 bytes), so long catalogues lose nothing.
  size_t used = csv_parse(parser_, data, size_t(size), cellCallback, rowCallback, this);
  if (used != size_t(size)) {
    Problem(csv_strerror(csv_error(parser_)));
  } else {
    if (parser_->quoted && parser_->pstate == CSV_STATE_FIELD_BEGUN) {
      Problem("unterminated quoted cell at the end of the file");
    }
    // The last row counts even without a line break after it.
    csv_fini(parser_, cellCallback, rowCallback, this);
  }
  memFree(data);
  if (problems_ > CSV_PROBLEM_LINES) {
    logPrintf("%s: %d more problems\n", path_, problems_ - CSV_PROBLEM_LINES);
  }
}

CCsvFile::~CCsvFile() {
  if (parser_) {
    csv_free(parser_);
    delete parser_;
  }
}

void CCsvFile::Problem(const char* what) {
  if (problems_ < CSV_PROBLEM_LINES) logPrintf("%s: row %d: %s\n", path_, row_, what);
  ++problems_;
}

void CCsvFile::Cell(const char* bytes, int size) {
  const int index = column_++;
  if (header_) {
    if (index >= CSV_MAX_COLUMNS) {
      if (index == CSV_MAX_COLUMNS) Problem("more than 120 columns; the rest are ignored");
      return;
    }
    int n = size;
    if (n > CSV_COLUMN_NAME_SIZE - 1) {
      Problem("column name longer than 99 bytes cut");
      n = CSV_COLUMN_NAME_SIZE - 1;
    }
    if (n > 0) std::memcpy(columnNames_[index], bytes, size_t(n));
    columnNames_[index][n] = '\0';
    return;
  }
  if (index >= CSV_MAX_COLUMNS) return;
  int n = size;
  if (n > CSV_CELL_SIZE - 1) {
    Problem("cell longer than 307 bytes cut");
    n = CSV_CELL_SIZE - 1;
  }
  if (n > 0) std::memcpy(g_cellBuffer, bytes, size_t(n));
  g_cellBuffer[n] = '\0';
  if (builder_) builder_->OnCell(columnNames_[index], g_cellBuffer);
}

void CCsvFile::RowEnd() {
  if (header_) {
    header_ = 0;
    headerColumns_ = column_;
  } else {
    if (column_ != headerColumns_) {
      char what[96];
      strFormat(what, sizeof what, "%d cells where the header has %d columns", column_, headerColumns_);
      Problem(what);
    }
    if (builder_) builder_->OnRowEnd();
  }
  column_ = 0;
  ++row_;
}
