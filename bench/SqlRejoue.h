#pragma once
// A program's own SQL, replayed in a process of its own: what the engine alone costs a
// program just started, beside what the program took.
//
// VELMORA_SQL_NOTE=<file>: the statements the first timed run of a benchmark steps are
// noted there (the file each ran on, the files joined to it, the statement with its values
// written in). VELMORA_SQL_REJOUE=<file>: BM_SqlRejoue opens those files as the engine
// opens any file (its own page cache, no memory map: the engine's defaults), runs every
// statement that reads, each row stepped and each column read, and reports the time as
// first_ms. bench/premiers.py runs both in fresh processes and gives their ratio.
// VELMORA_PERF_CTL=<fifo> with perf record --control=fifo:<fifo> -D -1 profiles the noted
// runs alone.

struct sqlite3_stmt;

// Steps a statement to its end with every column of every row read, as a bare reader would;
// the number of rows.
int parcourt(sqlite3_stmt* st);

// Starts noting (when VELMORA_SQL_NOTE is set) the statements that connections run.
void commenceNote();
// Stops noting and writes what was noted to the file.
void finitNote();
