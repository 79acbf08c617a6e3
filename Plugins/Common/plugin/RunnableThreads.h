#pragma once

// Waits until every other thread of the process that is runnable at the call (running, or ready
// and waiting for a processor) has run since, or has ended. Whatever instruction such a thread
// stood at, it has gone on from there. A thread that sleeps or waits stands in a blocking call
// and is not waited for.
void waitUntilRunnableThreadsHaveRun();
