-- Names now sort by their letters before their accents (ÔMEGA with the O's,
-- not after Z); which texts count as equal is unchanged. Every index kept in
-- the program's collation was built in the older order and is rebuilt.
REINDEX VORNA_NOCASE;
-- REINDEX by collation passes over an index on an expression: these by name.
REINDEX DOCUMENTOS_APOLICE_TRIMMED;
REINDEX SINISTRO_APOLICE_TRIMMED;
