/* A 16-byte ring buffer: ring_put writes at head, ring_get reads at tail, and full tells a full
   buffer from an empty one when the two indexes meet. */
typedef unsigned char uint8;

struct ring {
    uint8 data[16];
    uint8 head, tail;
    unsigned full : 1;
};

static struct ring rx;

void ring_put(struct ring *r, uint8 value)
{
    r->data[r->head] = value;
    /* The mask wraps 15 back to 0, which works because the size is a power of two. */
    r->head = (r->head + 1) & 15;
    if (r->head == r->tail)
        r->full = 1;
}

int ring_get(struct ring *r)
{
    uint8 value;
    if (r->head == r->tail && !r->full)
        return -1;
    value = r->data[r->tail];
    r->tail = (r->tail + 1) & 15;
    r->full = 0;
    return value;
}

void main(void)
{
    int c;
    ring_put(&rx, 'a');
    c = ring_get(&rx);
    while (c >= 0)
        c = ring_get(&rx);
}
