/* A load that streams through memory: writes and reads a buffer of 256 MB, over and over, until it is killed. */
#include <stdlib.h>
#include <string.h>

int main(void) {
  const size_t bytes = (size_t)256 << 20;
  volatile unsigned char* buffer = malloc(bytes);
  if (!buffer) return 1;
  for (unsigned char round = 0;; ++round) {
    memset((void*)buffer, round, bytes);
    unsigned long sum = 0;
    for (size_t i = 0; i < bytes; i += 64) sum += buffer[i];
    if (sum == 1) return 2;
  }
}
