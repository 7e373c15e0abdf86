/* Checks a Tallyvane signed key offline with libsodium and the product's public key.
 *
 *   tallyvane-cli key export --product NAME --c-array tallyvane_public_key.h
 *   cc check-key.c -o check-key $(pkg-config --cflags --libs libsodium)
 *   ./check-key KEY
 *
 * Prints the key's fields and exits 0 for a key the product signed; prints "invalid" and exits 1
 * for anything else. */
#include <ctype.h>
#include <sodium.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "tallyvane_public_key.h"

enum { SIGNED_BYTES = 15, KEY_BYTES = SIGNED_BYTES + crypto_sign_BYTES };

/* Crockford base32: O reads as 0, I and L as 1, letter case does not matter. */
static int digit(int c) {
    static const char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    const char *at;
    c = toupper(c);
    if (c == 'O')
        return 0;
    if (c == 'I' || c == 'L')
        return 1;
    at = c ? strchr(alphabet, c) : NULL;
    return at ? (int)(at - alphabet) : -1;
}

/* The key's bytes; dashes and blanks are skipped. Returns the byte count, or -1. */
static int decode(const char *text, unsigned char *out, int room) {
    unsigned long pending = 0;
    int bits = 0, count = 0;
    for (; *text; ++text) {
        int value;
        if (*text == '-' || isspace((unsigned char)*text))
            continue;
        if ((value = digit((unsigned char)*text)) < 0)
            return -1;
        pending = (pending << 5) | (unsigned long)value;
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            if (count == room)
                return -1;
            out[count++] = (unsigned char)(pending >> bits);
            pending &= (1UL << bits) - 1;
        }
    }
    return bits >= 5 || pending != 0 ? -1 : count; /* spare bits must be zero */
}

static unsigned long big_endian(const unsigned char *at, int size) {
    unsigned long value = 0;
    while (size-- > 0)
        value = (value << 8) | *at++;
    return value;
}

int main(int argc, char **argv) {
    unsigned char key[KEY_BYTES];
    time_t day;
    struct tm date;
    if (argc != 2 || sodium_init() < 0) {
        fprintf(stderr, "usage: check-key KEY\n");
        return 2;
    }
    if (decode(argv[1], key, KEY_BYTES) != KEY_BYTES || key[0] != 1 ||
        crypto_sign_verify_detached(key + SIGNED_BYTES, key, SIGNED_BYTES, tallyvane_public_key) != 0) {
        puts("invalid");
        return 1;
    }
    day = (time_t)big_endian(key + 9, 2) * 86400;
    gmtime_r(&day, &date);
    printf("format=%d\nproduct=%lu\nregistration=%lu\ndate=%04d-%02d-%02d\nquantity=%lu\nedition=%lu\n", key[0],
           big_endian(key + 1, 4), big_endian(key + 5, 4), date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
           big_endian(key + 11, 2), big_endian(key + 13, 2));
    return 0;
}
