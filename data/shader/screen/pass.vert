// Vertex program of every screen-effect pass: the quad's corners as the QX 2D primitive places
// them, and its texture coordinates.
void main() {
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
