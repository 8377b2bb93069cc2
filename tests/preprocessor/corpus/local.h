/* A header beside the main files, included with quotes. */
#define LOCAL_LIMIT 100
#define CLAMP(v, lo, hi) ((v) < (lo) ? (lo) : (v) > (hi) ? (hi) : (v))

struct point {
  int x;
  int y;
};

static int planted_var_local = planted_in_local_header;
